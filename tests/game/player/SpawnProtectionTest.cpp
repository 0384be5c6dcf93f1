// A revived soldier's few seconds of safety: no health lost, a blinking shield on the
// HUD, over after its time (game time: a pause does not use it up) or at his first shot.
#include "PlayerTestSupport.h"

#include "game/player/SpawnProtection.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/touch/TouchInput.h"
#include "support/KitSoldier.h"

namespace playertest {
namespace {

class SpawnShield : public PlayerFixture {
protected:
  void SetUp() override {
    const auto gun = testsupport::KitGun();
    test.Write(gun.first, gun.second);
    Load("[" + testsupport::KitSoldier() + R"(,
      { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
      { "name": "Protection", "components": [
          { "type": "SpawnProtection", "duration": 3, "blinkPeriod": 0.4, "cue": "/Canvas/Shield" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Shield", "active": false, "components": [ { "type": "UiRect" }, { "type": "Image" } ] } ] } ])");
    Frames(2);
  }
  game::SpawnProtection& Protection() { return Get<game::SpawnProtection>("/Protection"); }
  kit::HealthController& Health() { return Get<kit::HealthController>("/Soldier"); }
  // A 30-point blow; the health left after it.
  float Hit() {
    Health().TakeDamage(kit::Damage{.amount = 30.0f});
    return Health().CurrentHealth();
  }
  bool CueShown() { return Object("/Canvas/Shield").ActiveSelf(); }
};

TEST_F(SpawnShield, KeepsTheHealthForItsTimeThenBlowsCountAgain) {
  Protection().Protect(Object("/Soldier"));
  EXPECT_TRUE(CueShown());
  EXPECT_FLOAT_EQ(Hit(), 100.0f);
  Seconds(2.9);
  EXPECT_TRUE(Protection().IsProtecting());
  EXPECT_FLOAT_EQ(Hit(), 100.0f);
  Seconds(0.2);
  EXPECT_FALSE(Protection().IsProtecting());
  EXPECT_FALSE(CueShown());
  EXPECT_FALSE(Health().isImmortal) << "the soldier is as he was before";
  EXPECT_FLOAT_EQ(Hit(), 70.0f);
}

TEST_F(SpawnShield, TheShieldBlinksWhileItLasts) {
  Protection().Protect(Object("/Soldier"));
  int on = 0, off = 0;
  for (int frame = 0; frame < 150; ++frame) { // two and a half seconds
    Frames(1);
    (CueShown() ? on : off) += 1;
  }
  EXPECT_GT(on, 2 * off) << "shown most of the time";
  EXPECT_GE(off, 6 * 3) << "hidden for a quarter of each of six periods at least";
}

TEST_F(SpawnShield, TheFirstShotEndsIt) {
  Protection().Protect(Object("/Soldier"));
  Seconds(0.5);
  const kit::ShooterWeapon& gun = *Get<kit::ShooterManager>("/Soldier").CurrentWeapon();
  const int before = gun.ShotsFired();
  touch::TouchInput::Current().SetButtonDown("RT");
  Frames(3);
  touch::TouchInput::Current().SetButtonUp("RT");
  ASSERT_GT(gun.ShotsFired(), before) << "the soldier fired";
  EXPECT_FALSE(Protection().IsProtecting());
  EXPECT_FALSE(CueShown());
  EXPECT_FLOAT_EQ(Hit(), 70.0f);

  // Protected again (a second revive), the same soldier's shot ends it again: the
  // soldier's input tells the protection of his shots once, not once per revive.
  Seconds(0.3); // the gun is ready again
  Protection().Protect(Object("/Soldier"));
  EXPECT_FLOAT_EQ(Hit(), 70.0f);
  touch::TouchInput::Current().SetButtonDown("RT");
  Frames(3);
  touch::TouchInput::Current().SetButtonUp("RT");
  EXPECT_FALSE(Protection().IsProtecting());
}

TEST_F(SpawnShield, APauseDoesNotUseItUp) {
  Protection().Protect(Object("/Soldier"));
  engine::Time::SetScale(1e-10);
  Frames(600); // ten seconds of real time, paused
  engine::Time::SetScale(1.0);
  EXPECT_TRUE(Protection().IsProtecting());
  EXPECT_NEAR(Protection().SecondsLeft(), 3.0, 0.05);
}

TEST_F(SpawnShield, ASoldierImmortalBeforeStaysSo) {
  Health().isImmortal = true;
  Protection().Protect(Object("/Soldier"));
  Protection().End();
  EXPECT_TRUE(Health().isImmortal);
}

} // namespace
} // namespace playertest
