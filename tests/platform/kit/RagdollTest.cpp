/*
 * Checks when a dead soldier's body turns into a ragdoll, how it falls and how a revive undoes
 * that. Build makes a capsule with hips and a head inside it and hands the ragdoll its settings.
 * The tests then kill or revive through the health controller alone and watch the ragdoll, the
 * capsule and the rigidbody on the hips.
 */
#include "KitTestSupport.h"

#include "platform/kit/HealthController.h"
#include "platform/kit/Ragdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

using kit::DeathMode;

struct Body {
  GameObject* soldier;
  GameObject* hips;
  kit::HealthController* health;
  kit::Ragdoll* ragdoll;
  physics::CapsuleCollider* capsule;
};

// Gives no bone a Rigidbody, so one found on the hips later was added by the ragdoll.
Body Build(DeathMode mode) {
  Body b;
  GameObject& soldier = CreateObject("Soldier");
  b.soldier = &soldier;
  b.capsule = &soldier.AddComponent<physics::CapsuleCollider>();
  b.capsule->center = glm::vec3(0.0f, 0.9f, 0.0f);
  b.health = &soldier.AddComponent<kit::HealthController>();
  GameObject& hips = soldier.AddChild("Rig:Hips");
  hips.transform.SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
  hips.AddComponent<physics::BoxCollider>().size = glm::vec3(0.3f, 0.2f, 0.2f);
  GameObject& head = hips.AddChild("Rig:Head");
  head.transform.SetLocalPosition(glm::vec3(0.0f, 0.6f, 0.0f));
  head.AddComponent<physics::SphereCollider>().radius = 0.12f;
  b.hips = &hips;
  b.ragdoll = &soldier.AddComponent<kit::Ragdoll>();
  b.ragdoll->deathMode = mode;
  // The death mode test waits 0.6 seconds, just past this delay.
  b.ragdoll->ragdollDelay = 0.5f;
  b.ragdoll->hips = &hips;
  return b;
}

struct ModeCase {
  DeathMode mode;
  bool ragdollAtOnce;
  // Also decides what is expected of the capsule, which stays on for as long as no ragdoll is
  // active.
  bool ragdollLater; // after the delay
};

class KitDeathMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(KitDeathMode, TheDeathModeDecidesWhetherAndWhenTheBodyFalls) {
  KitTest test;
  test.Floor();
  Body b = Build(GetParam().mode);
  test.Step();
  // The checks that follow run before any step, so an immediate ragdoll has to start within this
  // call.
  b.health->ChangeHealth(0.0f);
  EXPECT_EQ(b.ragdoll->IsRagdollActive(), GetParam().ragdollAtOnce);
  EXPECT_EQ(b.hips->GetComponent<physics::Rigidbody>() != nullptr, GetParam().ragdollAtOnce);
  test.Seconds(0.6);
  EXPECT_EQ(b.ragdoll->IsRagdollActive(), GetParam().ragdollLater);
  EXPECT_EQ(b.capsule->IsEnabled(), !GetParam().ragdollLater) << "the ragdoll switches the capsule off";
}

// The three modes never fall, fall after the delay, and fall at once; a ragdoll that has started
// is still active later.
INSTANTIATE_TEST_SUITE_P(Modes, KitDeathMode,
                         ::testing::Values(ModeCase{DeathMode::Animation, false, false},
                                           ModeCase{DeathMode::AnimationThenRagdoll, false, true},
                                           ModeCase{DeathMode::Ragdoll, true, true}));

TEST(KitRagdoll, TheBonesFallAsOneBodyAndARevivePutsThemBack) {
  KitTest test;
  test.Floor();
  Body b = Build(DeathMode::Ragdoll);
  test.Step();
  GameObject* head = b.hips->FindByPath("Rig:Head");
  // Measured while standing, 0.6 as built. The distance is compared because the pair may turn as
  // it falls, which changes the offset but not its length.
  const float between = glm::length(head->transform.Position() - b.hips->transform.Position());
  b.health->ChangeHealth(0.0f);
  test.Seconds(2.0);
  EXPECT_LT(b.hips->transform.Position().y, 0.5f) << "the hips lie near the floor";
  EXPECT_GT(b.hips->transform.Position().y, 0.0f) << "on it, not through it";
  EXPECT_NEAR(glm::length(head->transform.Position() - b.hips->transform.Position()), between, 1e-3f)
      << "the head stays with the hips";

  b.health->ChangeHealth(100.0f);
  test.Step();
  EXPECT_FALSE(b.ragdoll->IsRagdollActive());
  // 1.0 is the local height Build gave the hips, so the bone is back in its place under the
  // soldier.
  EXPECT_NEAR(b.hips->transform.LocalPosition().y, 1.0f, 1e-5f);
  EXPECT_TRUE(b.capsule->IsEnabled());
  EXPECT_EQ(b.hips->GetComponent<physics::Rigidbody>(), nullptr) << "the body the ragdoll added is gone";
  // Taken after the revive and compared half a second later, long enough for a body still under
  // gravity to have moved.
  const float standing = b.hips->transform.Position().y;
  test.Seconds(0.5);
  EXPECT_NEAR(b.hips->transform.Position().y, standing, 1e-5f) << "and nothing falls any more";
}

TEST(KitRagdoll, ASwitchedOffRagdollLeavesTheBodyBe) {
  KitTest test;
  Body b = Build(DeathMode::Ragdoll);
  test.Step();
  // Switched off after a step has run and before the death.
  b.ragdoll->SetEnabled(false);
  b.health->ChangeHealth(0.0f);
  EXPECT_FALSE(b.ragdoll->IsRagdollActive());
  // The component still notes the death while switched off; it just starts no ragdoll.
  EXPECT_TRUE(b.ragdoll->IsDead());
}

} // namespace
} // namespace kittest
