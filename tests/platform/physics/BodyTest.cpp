/*
 * Runs rigid bodies through a stepped physics world and compares them with hand-worked mechanics.
 * The tests place boxes and crates, step the world in 0.02 s steps, and then read transforms,
 * velocities, recorded contacts or ray hits. Most floors have their top at height 2, so a unit
 * crate at rest has its centre at 2.5. Changes made between steps, such as reparenting, destroying
 * or switching to kinematic, are mostly followed by at least one step before the result is read.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/render/Terrain.h"
#include "platform/physics/TerrainCollider.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

// Ground under the origin whose top is at height 2.
struct Ground {
  const char* what;
  // Adds the ground to the world of the running test, so the same test body serves for a box and
  // for a terrain.
  std::function<void(PhysicsTest&)> make;
};

void FloorBox(PhysicsTest& test) {
  // Centred at y = 1 and 2 m high, so the top is at 2.
  test.Box("Floor", {0, 1, 0}, {20, 2, 20});
}

void FlatTerrain(PhysicsTest&) {
  GameObject& land = CreateObject("Land");
  land.transform.SetPosition({-50, 0, -50});
  auto& terrain = land.AddComponent<Terrain>();
  terrain.size = {100, 8, 100};
  // The 25 samples form a 5 x 5 grid of fractions of the height: 0.25 * 8 = 2, level with the top
  // of the box floor. The position of -50 puts the origin in the middle of the 100 m square.
  terrain.SetHeights(5, std::vector<float>(25, 0.25f));
  land.AddComponent<TerrainCollider>();
}

class Falling : public ::testing::TestWithParam<Ground> {};

TEST_P(Falling, ADynamicBoxFallsUnderGravityAndComesToRestOnTheGround) {
  PhysicsTest test;
  GetParam().make(test);
  GameObject& crate = test.Crate("Crate", {0, 6, 0});
  test.Step(10);
  const float after10 = crate.transform.Position().y;
  // Free fall from rest: about g t^2 / 2 = 0.78 m in 0.2 s.
  EXPECT_NEAR(6.0f - after10, 0.5f * 9.81f * 0.2f * 0.2f, 0.06f) << GetParam().what;
  // After 0.2 s of falling the speed is about 1.96 m/s downwards.
  EXPECT_LT(crate.GetComponent<Rigidbody>()->Velocity().y, -1.5f);
  // Three more seconds. The drop of 3.5 m takes under one, which leaves the rest for settling.
  test.Step(150);
  EXPECT_NEAR(crate.transform.Position().y, 2.5f, 0.05f) << GetParam().what << ": resting on the top at 2";
  EXPECT_NEAR(crate.transform.Position().x, 0.0f, 0.05f);
  EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->Velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Falling,
                         ::testing::Values(Ground{"on a static box", FloorBox}, Ground{"on a terrain", FlatTerrain}));

TEST(Bodies, SwitchingToKinematicFreezesABodyAndBackReleasesIt) {
  PhysicsTest test;
  FloorBox(test);
  GameObject& crate = test.Crate("Crate", {0, 10, 0});
  auto& body = *crate.GetComponent<Rigidbody>();
  test.Step(10);
  body.SetKinematic(true);
  // One step passes before the position is noted, so the comparison starts once the switch has
  // taken effect.
  test.Step(1);
  const glm::vec3 held = crate.transform.Position();
  test.Step(30);
  // Compared exactly, since a held body must not drift at all, although it was falling at about 2
  // m/s when it was switched.
  EXPECT_EQ(crate.transform.Position(), held) << "a kinematic body stays where code leaves it";
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));

  crate.transform.SetPosition({1, 8, 0}); // code places it
  test.Step(5);
  EXPECT_EQ(crate.transform.Position(), glm::vec3(1, 8, 0));

  body.isKinematic = false; // the field works as well as the setter
  test.Step(10);
  // Ten steps from rest lose about 0.196 m. Had the body kept its speed from before the freeze, it
  // would be some 0.4 m lower still.
  EXPECT_NEAR(crate.transform.Position().y, 8.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f)
      << "released, it falls again from rest";
  EXPECT_NEAR(crate.transform.Position().x, 1.0f, 1e-3f) << "from where code put it";
  test.Step(200);
  EXPECT_NEAR(crate.transform.Position().y, 2.5f, 0.05f);
}

TEST(Bodies, SettingsTakeEffect) {
  PhysicsTest test;
  GameObject& floating = test.Crate("Floating", {0, 10, 0});
  floating.GetComponent<Rigidbody>()->useGravity = false;
  GameObject& pushed = test.Crate("Pushed", {10, 10, 0});
  auto& push = *pushed.GetComponent<Rigidbody>();
  push.useGravity = false;
  push.mass = 2.0f;
  // An impulse is divided by the mass: 4 / 2 = 2 m/s. It is given before the first step, so it
  // must be kept until the body exists in the world.
  push.AddForce({4, 0, 0}, ForceMode::Impulse); // before the body is in the world: 2 m/s
  GameObject& braked = test.Crate("Braked", {20, 10, 0});
  auto& brake = *braked.GetComponent<Rigidbody>();
  brake.useGravity = false;
  brake.drag = 2.0f;
  brake.SetVelocity({5, 0, 0});
  test.Step(50); // one second
  EXPECT_EQ(floating.transform.Position(), glm::vec3(0, 10, 0));
  EXPECT_NEAR(push.Velocity().x, 2.0f, 1e-3f);
  // From x = 10 at 2 m/s for one second, with neither gravity nor drag to change it.
  EXPECT_NEAR(pushed.transform.Position().x, 12.0f, 0.05f);
  // With a drag of 2, one second leaves 5 * e^-2, about 0.68 m/s.
  EXPECT_NEAR(brake.Velocity().x, 5.0f * std::exp(-2.0f), 0.05f) << "drag takes e^-drag of the speed a second";

  // VelocityChange ignores the mass: the 2 kg crate gains the full 3 m/s, where an impulse of 3
  // would give 1.5.
  push.AddForce({0, 3, 0}, ForceMode::VelocityChange);
  test.Step(1);
  EXPECT_NEAR(push.Velocity().y, 3.0f, 1e-3f);
  push.AddForce({0, 0, 100}, ForceMode::Force); // over one 0.02 s step on 2 kg: +1 m/s
  test.Step(1);
  EXPECT_NEAR(push.Velocity().z, 1.0f, 1e-3f);
}

TEST(Bodies, FrozenRotationKeepsABodyUprightWhenItIsHitOffCentre) {
  PhysicsTest test;
  FloorBox(test);
  for (bool frozen : {false, true}) {
    // The post is 4 m tall and starts with its foot at 2.5, half a metre above the floor. The two
    // posts stand 10 m apart, so they do not disturb each other.
    GameObject& post = test.Crate(frozen ? "Frozen" : "Free", {frozen ? 5.0f : -5.0f, 4.5f, 0}, {0.5f, 4, 0.5f});
    auto& body = *post.GetComponent<Rigidbody>();
    body.freezeRotation = frozen;
    // Time to land and settle before the push, so that the tilt measured later comes from the
    // push.
    test.Step(60);
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    test.Step(60);
    // The angle of the whole rotation, about whatever axis, so a turn on the spot would count as
    // well.
    const float tilt = glm::degrees(glm::angle(post.transform.Rotation()));
    if (frozen) {
      EXPECT_LT(tilt, 0.01f);
    } else {
      EXPECT_GT(tilt, 20.0f) << "a free post topples";
    }
  }
}

TEST(Bodies, CollisionEventsComeOnceOnBothSidesWithTheirContacts) {
  PhysicsTest test;
  FloorBox(test);
  auto& floorLog = FindByExactName("Floor")->AddComponent<ContactRecorder>();
  GameObject& crate = test.Crate("Crate", {0, 4, 0});
  auto& crateLog = crate.AddComponent<ContactRecorder>();
  test.Step(100);
  EXPECT_EQ(floorLog.Count("CollisionEnter Crate"), 1u);
  EXPECT_EQ(crateLog.Count("CollisionEnter Floor"), 1u);
  // The fall of 1.5 m takes about 0.55 s, or 28 steps, which leaves around 70 of the 100 for
  // resting contact.
  EXPECT_GT(crateLog.Count("CollisionStay Floor"), 50u);
  ASSERT_FALSE(crateLog.collisions.empty());
  // The first record on the crate's side is the landing, which the checks below read from the
  // crate's point of view.
  const Collision& landing = crateLog.collisions.front();
  EXPECT_EQ(landing.gameObject->name, "Floor");
  EXPECT_EQ(landing.rigidbody, nullptr) << "the floor is static";
  EXPECT_EQ(landing.thisCollider, crate.GetComponent<Collider>());
  ASSERT_FALSE(landing.contacts.empty());
  for (const ContactPoint& p : landing.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    EXPECT_NEAR(p.point.y, 2.0f, 0.05f);
  }
  EXPECT_GT(landing.relativeVelocity.y, 1.0f) << "the floor rises towards the falling crate, as the crate sees it";
  EXPECT_GT(landing.impulse.y, 0.0f) << "the floor pushes the crate up";
  const Collision& seenByFloor = floorLog.collisions.front();
  EXPECT_EQ(seenByFloor.gameObject, &crate);
  EXPECT_EQ(seenByFloor.rigidbody, crate.GetComponent<Rigidbody>());
  // The same contact seen from the floor has its normal reversed: each side gets the direction
  // from the other object towards itself.
  EXPECT_NEAR(seenByFloor.contacts.front().normal.y, -1.0f, 1e-3f);

  crate.transform.SetPosition({0, 8, 0}); // lifted away by code
  // Contact ends by a jump in position, not by a bounce, and the exit must still reach both sides.
  // It carries no contact points, since nothing touches any more.
  test.Step(2);
  EXPECT_EQ(crateLog.Count("CollisionExit Floor"), 1u);
  EXPECT_EQ(floorLog.Count("CollisionExit Crate"), 1u);
  EXPECT_TRUE(crateLog.collisions.back().contacts.empty());
}

TEST(Bodies, ColliderHierarchyDecidesWhichBodyCarriesAShape) {
  PhysicsTest test;
  FloorBox(test);
  GameObject& cart = test.Crate("Cart", {0, 2.5f, 0});
  // The cart's top is at 3 and so is the underside of the cargo, so they touch without
  // overlapping.
  GameObject& cargo = test.Box("Cargo", {0, 3.5f, 0}); // static, standing on the cart
  test.Step(20);
  ASSERT_NEAR(cart.transform.Position().y, 2.5f, 0.05f);

  cargo.SetParent(&cart); // now part of the cart's body
  cart.GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
  test.Step(25);
  // Compared with the cart and not with a fixed distance, because friction on the floor slows the
  // cart by an amount the test does not work out.
  EXPECT_NEAR(cargo.transform.Position().x, cart.transform.Position().x, 1e-3f) << "the cargo rides along";
  EXPECT_GT(cart.transform.Position().x, 0.3f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cargo.transform.Position() + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &cargo);
  // The hit names the object that owns the collider, while the body is the one that carries it,
  // here the parent's.
  EXPECT_EQ(hit.rigidbody, cart.GetComponent<Rigidbody>());

  cargo.SetParent(nullptr); // let go: static where it is
  const glm::vec3 left = cargo.transform.Position();
  // Driven the other way, so a cargo still attached would be dragged along and fail the exact
  // comparison below.
  cart.GetComponent<Rigidbody>()->SetVelocity({-2, 0, 0});
  test.Step(25);
  EXPECT_EQ(cargo.transform.Position(), left);
  ASSERT_TRUE(Physics::Raycast(left + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &cargo);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Bodies, RemovingTheBodyLeavesItsCollidersStandingAndDestroyingItLeavesNothingBehind) {
  PhysicsTest test;
  FloorBox(test);
  GameObject& crate = test.Crate("Crate", {0, 6, 0});
  test.Step(10);
  Destroy(crate.GetComponent<Rigidbody>());
  // Lets the removal take effect before the resting place is noted.
  test.Step(1);
  const glm::vec3 stopped = crate.transform.Position();
  test.Step(20);
  EXPECT_EQ(crate.transform.Position(), stopped) << "without a body the crate is static";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(stopped + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &crate);

  Destroy(&crate);
  test.Step(2);
  // The same ray now goes through the place where the crate was and reaches the floor.
  ASSERT_TRUE(Physics::Raycast(stopped + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->name, "Floor");
  EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 1u);
  EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 0u);
  // Also covers the bookkeeping: the crate must leave behind no collider, body or contact pair,
  // and the floor is what remains.
  EXPECT_EQ(PhysicsWorld::Current().Contacts().PairCount(), 0u);
}

TEST(Bodies, AKinematicBodyMovedOverStepsPushesADynamicOneAside) {
  PhysicsTest test;
  FloorBox(test);
  GameObject& crate = test.Crate("Crate", {0, 2.5f, 0});
  // The underside is at 2.1, just clear of the floor, and the front face at -2.5, two metres short
  // of the crate.
  GameObject& bulldozer = test.Box("Bulldozer", {-3, 2.6f, 0}, {1, 1, 3});
  auto& blade = bulldozer.AddComponent<Rigidbody>();
  blade.isKinematic = true;
  test.Step(10);
  for (int i = 0; i < 50; ++i) {
    // Each target is taken from the current position, so a step that fell short would show in the
    // final place. Fifty moves of 0.06 m add up to 3 m, from x = -3 to 0.
    blade.MovePosition(bulldozer.transform.Position() + glm::vec3(0.06f, 0, 0)); // 3 m/s
    test.Step();
  }
  EXPECT_NEAR(bulldozer.transform.Position().x, 0.0f, 1e-3f) << "it went where it was moved";
  // The front face ends at 0.5 and the crate is half a metre deep on that side, so a crate that
  // was pushed has its centre near 1 or beyond.
  EXPECT_GT(crate.transform.Position().x, 0.8f) << "and the crate went ahead of it";
}

TEST(Bodies, ASceneChangeTakesEveryColliderAndBodyOutOfTheWorld) {
  PhysicsTest test;
  FloorBox(test);
  test.Crate("Crate", {0, 4, 0});
  GameObject& kept = test.Box("Kept", {0, 10, 0});
  KeepAcrossScenes(kept);
  test.Step(5);
  test.engine->ReplaceActiveScene("Next", 1, {});
  // Counted before any further step, so the old scene's colliders must be gone as soon as the
  // change returns.
  EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 1u) << "only the one kept across scenes";
  EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 0u);
  test.Step(5);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &kept);
  // Starts below the kept box, whose underside is at 9.5, and points down to where the crate and
  // the floor used to be.
  EXPECT_FALSE(Physics::Raycast({0, 9, 0}, {0, -1, 0}, hit));
}

} // namespace
} // namespace physicstest
