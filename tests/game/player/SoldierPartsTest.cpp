/*
 * Checks two small components on objects of their own: one holds a weapon at its parent's origin,
 * the other removes its object after a delay. Both need frames to pass before their effect can be
 * seen.
 */
#include "PlayerTestSupport.h"

#include "platform/engine/World.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

TEST_F(PlayerFixture, AWeaponStaysPinnedToItsMount) {
  Load(R"([ { "name": "Hand", "transform": { "position": [1, 1, 1], "rotation": [0, 90, 0] },
    "children": [ { "name": "Rifle", "transform": { "position": [0.2, -0.1, 0.4], "rotation": [15, 30, 5] },
      "components": [ { "type": "ResetWeaponTransform" } ] } ] } ])");
  engine::Transform& rifle = Object("/Hand/Rifle").transform;
  Frames(1);
  EXPECT_EQ(rifle.LocalPosition(), glm::vec3(0.0f));
  // The quaternion is given with w first, so this is no rotation at all: the authored 15, 30, 5 is
  // gone.
  EXPECT_EQ(rifle.LocalRotation(), glm::quat(1, 0, 0, 0));
  rifle.SetLocalPosition({0, 0, 1}); // an animation pushed it
  Frames(1);
  EXPECT_EQ(rifle.LocalPosition(), glm::vec3(0.0f));
  EXPECT_NEAR(glm::distance(rifle.Position(), glm::vec3(1, 1, 1)), 0.0f, 1e-5f) << "it sits on the hand";
}

TEST_F(PlayerFixture, StartRoutineDestroysItsObjectAfterTheDelay) {
  Load(R"([ { "name": "Shell", "components": [ { "type": "DestroyRoutine" } ] },
            { "name": "Other", "components": [ { "type": "DestroyRoutine" } ] } ])");
  Frames(1);
  Call("/Shell", "DestroyRoutine", "Start_Routine", engine::ArgValue{0.5f});
  // The checks lie on both sides of the 0.5 second delay, at 0.4 and 0.6. The other object has the
  // same component but its routine is never started.
  Seconds(0.4);
  EXPECT_NE(engine::FindByExactName("Shell"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(engine::FindByExactName("Shell"), nullptr);
  EXPECT_NE(engine::FindByExactName("Other"), nullptr) << "only its own object";
}

} // namespace
} // namespace playertest
