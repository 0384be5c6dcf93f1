/*
 * Drives the third-person controller through movement input and stance calls on small hand-built
 * grounds, then checks where the soldier ends up. Most tests build the ground, place a soldier,
 * take one step so that it finds its footing, set the input and let time run. The input stays in
 * force until it is changed, so a single call is enough for a whole walk. Expected positions come
 * from the controller's own speeds and radius and from the sizes of the boxes, so changing a box
 * means working out its limits again.
 */
#include "KitTestSupport.h"

#include "platform/engine/render/Terrain.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

using kit::ThirdPersonController;

// The capsule is 1.8 m high and centred 0.9 m up, which puts the object's position at the
// soldier's feet, so a height of 0 means standing on the floor. The rigid body is optional because
// the controller has to move the soldier with or without one. The health and the body are added
// before the controller.
ThirdPersonController& Soldier(const glm::vec3& at, bool withBody = false) {
  GameObject& soldier = CreateObject("Soldier");
  soldier.transform.SetPosition(at);
  auto& capsule = soldier.AddComponent<physics::CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  capsule.center = glm::vec3(0.0f, 0.9f, 0.0f);
  if (withBody) {
    soldier.AddComponent<physics::Rigidbody>().mass = 70.0f;
  }
  soldier.AddComponent<kit::HealthController>();
  return soldier.AddComponent<ThirdPersonController>();
}

TEST(KitController, WalksForwardOnFlatGround) {
  KitTest test;
  test.Floor();
  ThirdPersonController& c = Soldier(glm::vec3(0.0f), true);
  test.Step();
  c.SetMovementInput(1.0f, 0.0f);
  test.Seconds(1.0);
  const glm::vec3 p = c.Owner().transform.Position();
  // After one second the distance walked in metres equals the speed.
  EXPECT_NEAR(p.z, c.walkSpeed, 0.1f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 0.03f) << "on the ground, not sinking or floating";
  EXPECT_TRUE(c.IsGrounded());
  EXPECT_NEAR(c.Velocity().z, c.walkSpeed, 0.05f);
}

struct StanceCase {
  const char* stance;
  // A pointer to the member lets the test read the speed from the controller it is moving, so the
  // table holds no copies of the numbers.
  float ThirdPersonController::*speed;
};

class KitStanceSpeed : public ::testing::TestWithParam<StanceCase> {};

TEST_P(KitStanceSpeed, EachStanceMovesAtItsOwnSpeed) {
  KitTest test;
  test.Floor();
  ThirdPersonController& c = Soldier(glm::vec3(0.0f));
  test.Step();
  // "stand" matches none of the branches and leaves the soldier in its initial stance.
  const std::string stance = GetParam().stance;
  if (stance == "sprint") {
    c.Sprint(true);
  } else if (stance == "crouch") {
    c.Crouch();
  } else if (stance == "prone") {
    c.Prone();
  }
  c.SetMovementInput(1.0f, 0.0f);
  test.Seconds(1.0);
  EXPECT_NEAR(c.Owner().transform.Position().z, c.*GetParam().speed, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Stances, KitStanceSpeed,
                         ::testing::Values(StanceCase{"stand", &ThirdPersonController::walkSpeed},
                                           StanceCase{"sprint", &ThirdPersonController::sprintSpeed},
                                           StanceCase{"crouch", &ThirdPersonController::crouchSpeed},
                                           StanceCase{"prone", &ThirdPersonController::proneSpeed}));

TEST(KitController, SprintNeedsToStandAndMoveForward) {
  KitTest test;
  test.Floor();
  ThirdPersonController& c = Soldier(glm::vec3(0.0f));
  c.Sprint(true);
  EXPECT_FALSE(c.IsSprinting()) << "standing still";
  // The earlier request to sprint is remembered: forward input alone turns it into a sprint,
  // without a second call or a step.
  c.SetMovementInput(1.0f, 0.0f);
  EXPECT_TRUE(c.IsSprinting());
  c.Crouch();
  EXPECT_FALSE(c.IsSprinting()) << "crouching";
}

TEST(KitController, StaysOnATerrainSlopeUnderGravity) {
  KitTest test;
  GameObject& ground = CreateObject("Ground");
  ground.transform.SetPosition(glm::vec3(-20.0f, 0.0f, -20.0f));
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.size = glm::vec3(40.0f, 10.0f, 40.0f); // rises 10 m over 40: about 14 degrees
  std::vector<float> heights;
  // The inner loop runs along x, so the ground rises with x and is level along z. The heights go
  // from 0 to 1 and are scaled by the terrain's 10 m.
  for (int j = 0; j < 9; ++j) {
    for (int i = 0; i < 9; ++i) {
      heights.push_back(static_cast<float>(i) / 8.0f);
    }
  }
  terrain.SetHeights(9, heights);
  ground.AddComponent<physics::TerrainCollider>();

  const glm::vec3 start(3.0f, 0.0f, 2.0f);
  // The start is 23 m from the terrain's low edge at x -20, so the ground there is 23/40 of 10 m,
  // or 5.75 m up. The soldier is dropped from 1 m above that.
  const float groundHeight = terrain.HeightAt(start);
  ThirdPersonController& c = Soldier(start + glm::vec3(0.0f, groundHeight + 1.0f, 0.0f), true);
  test.Step();
  EXPECT_FALSE(c.IsGrounded());
  test.Seconds(2.0);
  const glm::vec3 p = c.Owner().transform.Position();
  EXPECT_TRUE(c.IsGrounded());
  EXPECT_NEAR(p.y, groundHeight, 0.06f) << "it fell onto the slope";
  EXPECT_NEAR(p.x, start.x, 0.01f) << "and does not slide down it";
  EXPECT_NEAR(p.z, start.z, 0.01f);
  test.Seconds(1.0);
  EXPECT_NEAR(c.Owner().transform.Position().x, start.x, 0.01f);

  c.SetMovementInput(0.0f, 1.0f); // sideways: up the slope
  test.Seconds(1.0);
  const glm::vec3 q = c.Owner().transform.Position();
  EXPECT_NEAR(q.x - start.x, c.walkSpeed, 0.3f);
  EXPECT_NEAR(q.y, terrain.HeightAt(q), 0.06f) << "it climbs with the ground";
}

TEST(KitController, FallsWhereThereIsNoGround) {
  KitTest test;
  ThirdPersonController& c = Soldier(glm::vec3(0.0f, 10.0f, 0.0f));
  test.Seconds(1.0);
  // Free fall for one second from 10 m covers 4.905 m, leaving the soldier at about 5.1 m. It has
  // no rigid body here.
  EXPECT_NEAR(c.Owner().transform.Position().y, 10.0f - 0.5f * 9.81f, 0.3f);
  EXPECT_FALSE(c.IsGrounded());
}

TEST(KitController, AWallStopsItAndItSlidesAlongAnAngledOne) {
  KitTest test;
  test.Floor();
  test.Box("Wall", glm::vec3(0.0f, 1.0f, 3.0f), glm::vec3(10.0f, 2.0f, 1.0f));
  ThirdPersonController& c = Soldier(glm::vec3(0.0f));
  test.Step();
  // The sideways part is what lets it slide; the wall blocks only the forward part.
  c.SetMovementInput(1.0f, 0.3f);
  test.Seconds(2.0);
  const glm::vec3 p = c.Owner().transform.Position();
  // The wall is 1 m thick around z 3, so its face is at 2.5, and the soldier's middle has to stop
  // one radius before it.
  EXPECT_LT(p.z, 2.5f - c.radius + 0.02f) << "stopped before the wall";
  EXPECT_GT(p.z, 2.5f - c.radius - 0.1f);
  EXPECT_GT(p.x, 1.0f) << "and slid along it";
}

// The world can push a soldier a little into a wall (a body that lay down against it, a
// shove); walking on into the wall must not take it through.
class KitIntoAWall : public ::testing::TestWithParam<float> {};

TEST_P(KitIntoAWall, ASoldierAlreadyTouchingAThinWallDoesNotWalkThroughIt) {
  KitTest test;
  test.Floor();
  test.Box("Wall", glm::vec3(0.0f, 2.0f, 3.3f), glm::vec3(20.0f, 4.0f, 0.6f)); // face at z 3, back at 3.6
  // The capsule's radius is 0.3 m, so a distance of 0.32 leaves 2 cm free, while 0.1 starts the
  // soldier 20 cm deep in the wall.
  ThirdPersonController& c = Soldier(glm::vec3(0.0f, 0.0f, 3.0f - GetParam()));
  test.Step();
  c.SetMovementInput(1.0f, 0.2f);
  test.Seconds(1.0);
  EXPECT_LT(c.Owner().transform.Position().z, 3.0f);
}

// How far the soldier's middle stands from the wall's face: just clear, and already in.
INSTANTIATE_TEST_SUITE_P(Depths, KitIntoAWall, ::testing::Values(0.32f, 0.27f, 0.2f, 0.1f));

TEST(KitController, ClimbsAStep) {
  KitTest test;
  test.Floor();
  test.Box("Step", glm::vec3(0.0f, 0.1f, 4.0f), glm::vec3(4.0f, 0.2f, 4.0f)); // from z 2 to 6
  ThirdPersonController& c = Soldier(glm::vec3(0.0f));
  test.Step();
  c.SetMovementInput(1.0f, 0.0f);
  test.Seconds(1.5);
  // The box is 0.2 m high around y 0.1, so its top is at 0.2 m.
  EXPECT_NEAR(c.Owner().transform.Position().y, 0.2f, 0.03f);
  EXPECT_GT(c.Owner().transform.Position().z, 3.0f);
}

TEST(KitController, AKinematicBodyHoldsItWhereItStands) {
  KitTest test;
  test.Floor();
  ThirdPersonController& c = Soldier(glm::vec3(0.0f), true);
  test.Step();
  c.GetComponent<physics::Rigidbody>()->isKinematic = true;
  c.SetMovementInput(1.0f, 0.0f);
  test.Seconds(1.0);
  EXPECT_NEAR(c.Owner().transform.Position().z, 0.0f, 1e-4f);
  c.GetComponent<physics::Rigidbody>()->isKinematic = false;
  // The input given while the body was kinematic still holds, so the soldier sets off without
  // being told again.
  test.Seconds(0.5);
  EXPECT_GT(c.Owner().transform.Position().z, 1.0f);
}

TEST(KitController, NoRoomToStandKeepsItCrouchedAndTheAutomaticCrouchBendsUnderALowCeiling) {
  KitTest test;
  test.Floor();
  // The underside is at 1.7 - 0.2 = 1.5 m, too low for the 1.8 m capsule. The ceiling covers z 3
  // to 7 and the soldier starts in the middle of it.
  test.Box("Ceiling", glm::vec3(0.0f, 1.7f, 5.0f), glm::vec3(4.0f, 0.4f, 4.0f)); // 1.5 m clear under it
  ThirdPersonController& c = Soldier(glm::vec3(0.0f, 0.0f, 5.0f));
  test.Step();
  c.AutoCrouch();
  EXPECT_TRUE(c.IsCrouching());
  // For a crouching soldier this call asks to stand up, which is refused here.
  c.Crouch();
  EXPECT_TRUE(c.IsCrouching()) << "no room to stand up";
  c.SetMovementInput(-1.0f, 0.0f);
  test.Seconds(2.5);
  // Below 2.5 the soldier is half a metre clear of the ceiling's edge at z 3, more than its
  // radius, so nothing is left overhead when it tries to stand.
  EXPECT_LT(c.Owner().transform.Position().z, 2.5f);
  c.AutoCrouch();
  EXPECT_FALSE(c.IsCrouching()) << "out from under it, only an automatic crouch stands up by itself";
}

TEST(KitController, HealthGoesThroughTheHealthController) {
  KitTest test;
  ThirdPersonController& c = Soldier(glm::vec3(0.0f));
  c.SetCurrentHealth(30.0f);
  EXPECT_FLOAT_EQ(c.CurrentHealth(), 30.0f);
  // Reading the value from the component as well shows that the controller passes it on and does
  // not keep a health of its own.
  EXPECT_FLOAT_EQ(c.GetComponent<kit::HealthController>()->CurrentHealth(), 30.0f);
  EXPECT_FLOAT_EQ(c.MaxHealth(), 100.0f);
}

} // namespace
} // namespace kittest
