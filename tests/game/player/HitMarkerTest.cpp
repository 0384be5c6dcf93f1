/*
 * Checks that the reticle's marks answer shots at something with health and ignore the rest. The
 * tests fire the gun directly, run a frame so that the marker can see the result, then read which
 * mark is active and how many have been shown.
 */
#include "PlayerTestSupport.h"

#include "game/player/HitMarker.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterWeapon.h"

namespace playertest {
namespace {

// A gun at the origin, a crate ahead, an enemy with 30 health to the left, and the
// reticle's hit and kill marks watching the gun.
constexpr const char* kRange = R"([
  { "name": "Gun", "components": [ { "type": "ShooterWeapon", "minDamage": 20, "maxDamage": 20, "fireRate": 1000,
                                     "clipSize": 10, "ammoInClip": 10 } ] },
  { "name": "Crate", "transform": { "position": [0, 0, 5] }, "components": [ { "type": "BoxCollider", "size": [2, 2, 2] } ] },
  { "name": "Enemy", "transform": { "position": [-5, 0, 5] },
    "components": [ { "type": "HealthController", "maxHealth": 30, "currentHealth": 30 } ],
    "children": [ { "name": "Chest", "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] } ] },
  { "name": "Reticle", "components": [ { "type": "HitMarker", "hitMark": "/Reticle/Hit", "killMark": "/Reticle/Kill",
                                         "weapon": "/Gun" } ],
    "children": [ { "name": "Hit" }, { "name": "Kill" } ] }
])";

// Damage is fixed at 20 against 30 health, so the first hit wounds the enemy and the second kills
// it.
class HitMarks : public PlayerFixture {
protected:
  void SetUp() override {
    Load(kRange);
    Frames(1);
  }
  kit::ShooterWeapon& Gun() { return Get<kit::ShooterWeapon>("/Gun"); }
  game::HitMarker& Marker() { return Get<game::HitMarker>("/Reticle"); }
  bool HitShown() { return Object("/Reticle/Hit").ActiveSelf(); }
  bool KillShown() { return Object("/Reticle/Kill").ActiveSelf(); }
};

TEST_F(HitMarks, AShotIntoACrateOrTheOpenMarksNothing) {
  EXPECT_FALSE(HitShown());
  EXPECT_FALSE(KillShown());
  // The impact count proves the shot reached the crate, so the missing mark comes from the target
  // having no health and not from a miss.
  ASSERT_TRUE(Gun().Shoot(glm::vec3(0, 0, 1), nullptr));
  Frames(1);
  ASSERT_EQ(Gun().Impacts(), 1) << "the crate was hit";
  ASSERT_TRUE(Gun().Shoot(glm::vec3(0, 1, 0), nullptr));
  Frames(1);
  EXPECT_FALSE(HitShown());
  EXPECT_EQ(Marker().HitsShown(), 0);
}

TEST_F(HitMarks, AHitShowsTheHitMarkForAMomentAndTheKillingShotTheKillMark) {
  // Aims at the middle of the chest's near face: the box is 1 deep around z = 5, so it begins at
  // 4.5. The collider is on the child, while the health is on its parent.
  ASSERT_TRUE(Gun().Shoot(glm::vec3(-5, 0, 4.5f), nullptr));
  Frames(1);
  EXPECT_TRUE(HitShown());
  EXPECT_FALSE(KillShown());
  EXPECT_EQ(Marker().HitsShown(), 1);
  Seconds(0.3);
  EXPECT_FALSE(HitShown()) << "the mark goes after a quarter of a second";

  ASSERT_TRUE(Gun().Shoot(glm::vec3(-5, 0, 4.5f), nullptr));
  Frames(1);
  ASSERT_TRUE(Get<kit::HealthController>("/Enemy").IsDead());
  EXPECT_TRUE(KillShown());
  EXPECT_FALSE(HitShown()) << "the kill mark stands in for the hit mark";
  EXPECT_EQ(Marker().KillsShown(), 1);
  // The killing shot counts as a hit as well as a kill, though only the kill mark is shown for it.
  EXPECT_EQ(Marker().HitsShown(), 2);
  Seconds(0.7);
  EXPECT_FALSE(KillShown());
}

} // namespace
} // namespace playertest
