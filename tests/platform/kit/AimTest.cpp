#include "KitTestSupport.h"

#include "platform/kit/HealthController.h"
#include "platform/kit/LockOn.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/touch/TouchInput.h"
#include "support/KitSoldier.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace kittest {
namespace {

// The lock-on's red ring and the shot: the ring shows locked exactly when a shot fired
// now hits the enemy, and a shot goes where the aim check says. The soldier stands at
// the origin looking along +z from its eyes (1.62 m up); its gun leaves from 1.5 m up.
// The enemy is a man-sized box 20 m ahead, `sideways` metres to the side; a wall may
// stand between the gun and the enemy, low enough for the eyes to look over it. The
// lock-on (and its assist) works always, or only while the soldier aims.
enum class Aiming { NotNeeded, NeededAndHeld, NeededNotHeld };

struct AimCase {
  std::string name;
  float sideways;
  bool lowWall;
  bool assist;
  bool hits;
  Aiming aiming = Aiming::NotNeeded;
};

class KitAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(KitAim, TheLockShowsExactlyWhenTheShotHits) {
  const AimCase& c = GetParam();
  KitTest test({testsupport::KitGun()});
  test.Floor();
  GameObject& soldier =
      test.Load(testsupport::KitSoldier(R"({ "type": "LockOn", "range": 60, "maxAngle": 8, "onlyWhileAiming": )" +
                                        std::string(c.aiming == Aiming::NotNeeded ? "false" : "true") +
                                        R"(, "enabled": )" + std::string(c.assist ? "true" : "false") + " }"));
  if (c.aiming == Aiming::NeededAndHeld) {
    touch::TouchInput::Current().SetButtonDown("LT");
  }
  GameObject& enemy = test.Box("Enemy", glm::vec3(c.sideways, 0.9f, 20.0f), glm::vec3(0.5f, 1.8f, 0.5f));
  enemy.tag = "Enemy";
  auto& health = enemy.AddComponent<kit::HealthController>();
  if (c.lowWall) {
    // Its top at 1.56 m: under the line from the eyes, over the line from the gun.
    test.Box("Wall", glm::vec3(c.sideways * 0.15f, 0.78f, 3.0f), glm::vec3(3.0f, 1.56f, 0.2f));
  }
  test.Step(2);

  auto* lock = soldier.GetComponent<kit::LockOn>();
  ASSERT_NE(lock, nullptr);
  // Locked only while it works; never locked when the shot would miss.
  EXPECT_EQ(lock->IsLocked(), c.hits && c.aiming != Aiming::NeededNotHeld) << "the ring says whether a shot now hits";
  soldier.GetComponent<kit::ShooterManager>()->automaticFire = true;
  test.Step();
  ASSERT_EQ(soldier.GetComponent<kit::ShooterManager>()->CurrentWeapon()->ShotsFired(), 1);
  EXPECT_EQ(health.CurrentHealth() < 100.0f, c.hits) << "and the shot does what the ring said";
}

INSTANTIATE_TEST_SUITE_P(
    Lock, KitAim,
    ::testing::Values(AimCase{"DeadAhead", 0.0f, false, true, true},
                      // 2 degrees off the aim, clear of the box by 0.45 m: the assist takes it.
                      AimCase{"NearMissWithAssist", 0.7f, false, true, true},
                      AimCase{"NearMissWithoutAssist", 0.7f, false, false, false},
                      // 14 degrees off: beyond the assist.
                      AimCase{"WideMiss", 5.0f, false, true, false},
                      // Seen from the eyes, but the gun's line ends in the wall.
                      AimCase{"CoverInFrontOfTheGun", 0.0f, true, true, false},
                      AimCase{"NearMissBehindCover", 0.7f, true, true, false},
                      AimCase{"NearMissWhileAiming", 0.7f, false, true, true, Aiming::NeededAndHeld},
                      AimCase{"NearMissFromTheHip", 0.7f, false, true, false, Aiming::NeededNotHeld},
                      AimCase{"DeadAheadFromTheHip", 0.0f, false, true, true, Aiming::NeededNotHeld}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return info.param.name; });

} // namespace
} // namespace kittest
