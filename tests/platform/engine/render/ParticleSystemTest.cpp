/*
 * Loads one scene with a looping system and a one-off burst, then runs the engine for set
 * stretches of game time and checks what is out, what still plays and what has ended. The fixture
 * finds both components once the scene is loaded, and the tests drive them through play, stop,
 * hiding and a halted clock. Expected counts follow from the scene data, at 60 frames to a second.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The fire smoke of the outcome panels and a one-off blast.
const char* const kEffects = R"({ "objects": [
  { "name": "Smoke", "transform": { "position": [0, 1, 0] }, "components": [ { "type": "ParticleSystem",
      "rate": 30, "startLifetime": 1, "startSpeed": 2, "coneAngle": 10, "duration": 2 } ] },
  { "name": "Blast", "components": [ { "type": "ParticleSystem", "playOnStart": false, "loop": false,
      "burst": 40, "rate": 0, "duration": 0.5, "startLifetime": 1, "gravity": 1, "maxParticles": 25 } ] } ] })";

class Particles : public ::testing::Test {
protected:
  void SetUp() override {
    test.SetScenes({{"Effects", kEffects}});
    // A failed load has to end SetUp here, because the lines below use the found objects without
    // checking them.
    ASSERT_TRUE(test.engine->scenes.LoadNow(0));
    smoke = FindByExactName("Smoke")->GetComponent<ParticleSystem>();
    blast = FindByExactName("Blast")->GetComponent<ParticleSystem>();
  }
  // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
  // number loses none: 0.6 s gives 36.5, cut to 36.
  void RunSeconds(double seconds) { test.engine->Run(static_cast<std::uint64_t>(seconds * 60 + 0.5)); }

  EngineTest test;
  ParticleSystem* smoke = nullptr;
  ParticleSystem* blast = nullptr;
};

TEST_F(Particles, ALoopingSystemPlaysFromTheStartAndKeepsRateTimesLifetimeOut) {
  EXPECT_TRUE(smoke->IsPlaying());
  EXPECT_FALSE(blast->IsPlaying());
  RunSeconds(0.5);
  // 30 a second for half a second is 15, and none has yet reached its lifetime of one second.
  EXPECT_NEAR(static_cast<double>(smoke->ParticleCount()), 15.0, 1.0);
  RunSeconds(3.0); // past the end of a cycle: the next one follows at once
  EXPECT_TRUE(smoke->IsPlaying());
  // From one second on, as many die as are sent out, so the count settles at 30 × 1.
  EXPECT_NEAR(static_cast<double>(smoke->ParticleCount()), 30.0, 1.0);
  for (const auto& p : smoke->Particles()) {
    EXPECT_GE(p.position.y, 1.0f) << "sent from the object";
    EXPECT_GT(p.velocity.y, 1.9f) << "upwards, within 10 degrees of its up axis";
    EXPECT_LE(p.age, p.lifetime);
  }
}

TEST_F(Particles, AOneOffBurstIsCappedFallsAndEndsWhenItsLastParticleIsGone) {
  blast->Play();
  EXPECT_TRUE(blast->IsPlaying());
  EXPECT_EQ(blast->ParticleCount(), 25u) << "no more than maxParticles";
  // This is past the 0.5 s of emission but short of the one-second lifetime; the next run brings
  // the total to 1.1 s, when the last are gone.
  RunSeconds(0.6);
  EXPECT_FALSE(blast->IsEmitting());
  EXPECT_TRUE(blast->IsPlaying()) << "still playing while particles are out";
  EXPECT_LT(blast->Particles().front().velocity.y, 5.0f) << "gravity pulls them down";
  RunSeconds(0.5);
  EXPECT_EQ(blast->ParticleCount(), 0u);
  EXPECT_FALSE(blast->IsPlaying());
  EXPECT_FALSE(blast->IsAlive());
}

TEST_F(Particles, StopLeavesTheParticlesOutUnlessItClearsThem) {
  RunSeconds(0.5);
  const std::size_t out = smoke->ParticleCount();
  smoke->Stop();
  // Stop ends play at once even with particles out, unlike a burst that runs out by itself, which
  // counts as playing until its last particle dies.
  EXPECT_FALSE(smoke->IsPlaying());
  EXPECT_TRUE(smoke->IsAlive());
  EXPECT_EQ(smoke->ParticleCount(), out);
  RunSeconds(0.1);
  EXPECT_LE(smoke->ParticleCount(), out) << "no new ones";
  smoke->Stop(true);
  EXPECT_EQ(smoke->ParticleCount(), 0u);
}

TEST_F(Particles, HidingTheObjectClearsAndShowingItPlaysAgain) {
  RunSeconds(0.5);
  FindByExactName("Smoke")->SetActive(false);
  EXPECT_EQ(smoke->ParticleCount(), 0u);
  EXPECT_FALSE(smoke->IsPlaying());
  FindByExactName("Smoke", Search::IncludeInactive)->SetActive(true);
  EXPECT_TRUE(smoke->IsPlaying());
  EXPECT_FLOAT_EQ(smoke->Time(), 0.0f);
}

TEST_F(Particles, PausedGameTimeStopsThem) {
  RunSeconds(0.5);
  // Frames still run at scale zero, but game time stands still, so nothing ages or moves.
  Time::SetScale(0.0);
  test.engine->Step();
  const auto before = smoke->Particles();
  RunSeconds(1.0);
  ASSERT_EQ(smoke->ParticleCount(), before.size());
  EXPECT_EQ(smoke->Particles().front().position, before.front().position);
}

} // namespace
} // namespace enginetest
