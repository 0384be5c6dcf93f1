/*
 * Plays twenty seconds of a soldier shooting at a player and compares, frame by frame, the shots
 * fired with the state of the burst warning. Bursts are recognised from gaps in the gun's shot
 * count, and the start of a warning is remembered until a burst uses it up. At the end the soldier
 * is killed to check that the warning stops with it.
 */
#include "ai/AiTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/kit/BurstWarning.h"
#include "platform/kit/ShooterWeapon.h"

#include <gtest/gtest.h>

namespace aitest {
namespace {

// An enemy 8 m from a player who stands still, with a glint at its gun: before every
// burst but its first the glint comes up, no shot leaves while it shows, and a burst
// follows within its time.
TEST(KitBurstWarning, TheGlintComesUpBeforeEachBurstAndGoesAsItStarts) {
  AiWorld world(5);
  world.MakePlayer({0.0f, 0.0f, 8.0f});
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.maxDistanceToDetect = 20.0f;
  ai.shootingDistance = 15.0f;
  ai.suspiciousTime = 0.2f;
  ai.minShootingTime = 0.4f;
  ai.maxShootingTime = 0.8f;
  ai.minShootingWait = 1.0f;
  ai.maxShootingWait = 1.5f;
  kit::ShooterWeapon& gun = *ai.Gun();
  auto& glint = gun.Owner().AddChild("Glint").AddComponent<engine::ParticleSystem>();
  // The emitter must not start by itself, or it would be emitting while no warning is on.
  glint.playOnStart = false;
  glint.rate = 30.0f;
  glint.startLifetime = 0.1f;
  auto& warning = ai.Owner().AddComponent<kit::BurstWarning>();
  warning.glint = &glint;
  warning.warnTime = 0.4f;

  int shotsWhileWarned = 0, bursts = 0, warnedBursts = 0;
  bool wasWarning = false;
  double warnedAt = -1.0;
  int shots = gun.ShotsFired();
  // Far enough in the past for the very first shot to count as a new burst.
  double lastShot = -10.0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    world.Step();
    const double now = engine::Time::GameTime();
    const bool shot = gun.ShotsFired() != shots;
    shots = gun.ShotsFired();
    EXPECT_EQ(glint.IsEmitting(), warning.IsWarning()) << "at " << now;
    if (warning.IsWarning()) {
      shotsWhileWarned += shot ? 1 : 0;
      if (!wasWarning) {
        warnedAt = now;
      }
    }
    // Bursts are set at least 1 s apart, so a gap of more than half a second marks a new one.
    if (shot && now - lastShot > 0.5) { // a new burst
      ++bursts;
      if (warnedAt >= 0.0) {
        ++warnedBursts;
        // Two frames of slack are allowed: 0.4 + 0.033 s.
        EXPECT_LE(now - warnedAt, 0.4 + 2.0 / 60.0) << "the burst came within the warning's time";
        warnedAt = -1.0;
      }
    }
    if (shot) {
      lastShot = now;
    }
    wasWarning = warning.IsWarning();
  }
  ASSERT_GE(bursts, 6);
  EXPECT_EQ(shotsWhileWarned, 0);
  EXPECT_EQ(warnedBursts, bursts - 1) << "every burst after the first was warned of";
  // The run may end during a warning whose burst has not come yet, which accounts for the extra
  // one.
  EXPECT_EQ(warning.Warnings(), warnedBursts + (warning.IsWarning() ? 1 : 0));

  ai.Behaviour().Kill();
  world.Step();
  EXPECT_FALSE(warning.IsWarning());
  EXPECT_FALSE(glint.IsEmitting()) << "the dead give no warning";
}

} // namespace
} // namespace aitest
