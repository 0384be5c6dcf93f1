#include "PhysicsTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/render/Terrain.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

// Along the ray from (0, 0, -10) towards +z:
//   Zone   trigger box, faces at z -5.5 .. -4.5, tag Area
//   Near   box on layer 8, faces at z -0.5 .. 0.5, tag Enemy
//   Far    box on layer 0, faces at z 4.5 .. 5.5, tag Wall
class RayScene : public ::testing::Test {
protected:
  void SetUp() override {
    GameObject& zone = test.Box("Zone", {0, 0, -5});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    zone.tag = "Area";
    GameObject& near = test.Box("Near", {0, 0, 0});
    near.layer = 8;
    near.tag = "Enemy";
    GameObject& far = test.Box("Far", {0, 0, 5});
    far.tag = "Wall";
  }
  PhysicsTest test;
  const glm::vec3 origin{0, 0, -10};
  const glm::vec3 forward{0, 0, 1};
};

struct RayCase {
  const char* what;
  std::uint32_t mask;
  bool includeTriggers;
  float maxDistance;
  const char* hit; // nullptr: nothing
  float distance;
};

class RaycastCases : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, ReportsTheNearestAcceptedCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = Physics::Raycast(origin, forward, c.maxDistance, c.mask, hit, c.includeTriggers);
  if (c.hit == nullptr) {
    EXPECT_FALSE(found) << c.what << ": hit " << (hit.object ? hit.object->name : "?");
    return;
  }
  ASSERT_TRUE(found) << c.what;
  EXPECT_EQ(hit.object->name, c.hit) << c.what;
  EXPECT_EQ(hit.Tag(), hit.object->tag);
  EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, c.distance, 0.01f) << c.what;
  EXPECT_NEAR(hit.point.z, origin.z + c.distance, 0.01f) << c.what;
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what << ": the face turned towards the ray";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastCases,
    ::testing::Values(RayCase{"nearest solid, through the trigger", Physics::kAllLayers, false, 100, "Near", 9.5f},
                      RayCase{"triggers when asked", Physics::kAllLayers, true, 100, "Zone", 4.5f},
                      RayCase{"layer 8 masked out", ~Physics::LayerBit(8), false, 100, "Far", 14.5f},
                      RayCase{"only layer 8", Physics::LayerBit(8), false, 100, "Near", 9.5f},
                      RayCase{"too short", Physics::kAllLayers, false, 9.0f, nullptr, 0},
                      RayCase{"just long enough", Physics::kAllLayers, false, 9.6f, "Near", 9.5f},
                      RayCase{"no layer at all", 0u, true, 100, nullptr, 0}));

TEST_F(RayScene, TheTagOfTheNearestHitTellsAnEnemyInSight) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.Tag(), "Enemy");
  EXPECT_EQ(RaycastHit().Tag(), "") << "no hit, no tag";
}

TEST_F(RayScene, RaycastAllGivesEveryColliderOnceNearestFirst) {
  std::vector<std::string> names;
  for (const RaycastHit& h : Physics::RaycastAll(origin, forward, 100, Physics::kAllLayers, true)) {
    names.push_back(h.object->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));
  EXPECT_EQ(Physics::RaycastAll(origin, forward).size(), 2u) << "triggers are left out by default";
  EXPECT_TRUE(Physics::RaycastAll(origin, glm::vec3(0.0f)).empty()) << "a ray of no direction meets nothing";
}

TEST_F(RayScene, ObjectsMovedOrSwitchedByCodeAreSeenAtOnce) {
  RaycastHit hit;
  GameObject& near = *FindByExactName("Near");
  near.transform.SetPosition({0, 3, 0}); // out of the ray, no step in between
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.object->name, "Far");

  near.transform.SetPosition({0, 0, 0});
  near.SetActive(false);
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.object->name, "Far") << "an inactive object has no collider";

  near.SetActive(true);
  near.GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.object->name, "Far") << "nor has a disabled collider";

  near.GetComponent<BoxCollider>()->SetEnabled(true);
  near.transform.SetLocalScale({1, 1, 5}); // front face now at z -2.5
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.object->name, "Near");
  EXPECT_NEAR(hit.distance, 7.5f, 0.01f);
}

TEST_F(RayScene, ADestroyedColliderIsNeverHitAgain) {
  GameObject& near = *FindByExactName("Near");
  Ref<GameObject> ref(&near);
  Destroy(&near);
  EXPECT_FALSE(ref) << "references read empty at once";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.object->name, "Far") << "before the end of the frame";
  test.Step(2);
  ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
  EXPECT_EQ(hit.object->name, "Far") << "and after its removal";
}

TEST(PhysicsQueries, AHitOnABodyNamesThePartThatWasHit) {
  PhysicsTest test;
  // A body of two parts: a head above and a torso below, on child objects.
  GameObject& soldier = CreateObject("Soldier");
  soldier.tag = "Enemy";
  auto& body = soldier.AddComponent<Rigidbody>();
  body.isKinematic = true;
  GameObject& torso = soldier.AddChild("Torso");
  auto& trunk = torso.AddComponent<CapsuleCollider>(); // from the ground up to 1.4 m
  trunk.center = {0, 0.7f, 0};
  trunk.height = 1.4f;
  GameObject& head = soldier.AddChild("Head");
  head.transform.SetLocalPosition({0, 1.8f, 0});
  head.AddComponent<SphereCollider>().radius = 0.2f;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1.8f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Head");
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR(hit.distance, 4.8f, 0.01f);
  ASSERT_TRUE(Physics::Raycast({0, 0.7f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Torso");
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);

  // Without its head the body is still hit at once, on what is left of it.
  head.GetComponent<SphereCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0.7f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Torso");
  EXPECT_FALSE(Physics::Raycast({0, 1.8f, -5}, {0, 0, 1}, hit));
  head.GetComponent<SphereCollider>()->SetEnabled(true);

  // The head bends down into the torso's height: its part moves within the body.
  head.transform.SetLocalPosition({0, 0.7f, -0.6f});
  ASSERT_TRUE(Physics::Raycast({0, 0.7f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Head");
  EXPECT_NEAR(hit.distance, 4.2f, 0.01f);
}

TEST(PhysicsQueries, TheGroundAndWhatStandsOnItAreHitInTheOrderTheRayMeetsThem) {
  PhysicsTest test;
  // A slope rising along z, y = z / 2, met by the ray at z 4 (14 m from its origin).
  GameObject& land = CreateObject("Slope");
  auto& terrain = land.AddComponent<Terrain>();
  terrain.size = {20, 10, 20};
  terrain.SetHeights(2, {0, 0, 1, 1});
  land.AddComponent<TerrainCollider>();
  GameObject& wall = test.Box("Wall", {10, 2, 2}); // face at z 1.5, before the slope
  const glm::vec3 origin{10, 2, -10};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Wall");
  EXPECT_NEAR(hit.distance, 11.5f, 0.01f);

  wall.transform.SetPosition({10, 2, 10}); // behind the slope now
  ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Slope");
  EXPECT_NEAR(hit.distance, 14.0f, 0.01f);
  EXPECT_NEAR(hit.normal.y, 2.0f / std::sqrt(5.0f), 1e-3f);
  EXPECT_FALSE(Physics::Raycast(origin, {0, 0, 1}, 13.0f, Physics::kAllLayers, hit));
}

TEST(PhysicsQueries, SphereCastStopsTheBallAtTheFirstWallAndPassesWhatItStartsIn) {
  PhysicsTest test;
  test.Box("Start", {0, 0, 0}, {2, 2, 2});
  test.Box("Wall", {0, 0, 10}, {4, 4, 1}); // face at z 9.5
  test.Box("Aside", {3, 0, 5});            // 3 m off the path, out of reach of a 0.5 m ball
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 50, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.object->name, "Wall");
  EXPECT_NEAR(hit.distance, 9.0f, 0.02f) << "the ball's centre stops a radius before the face";
  EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 8.5f, Physics::kAllLayers, hit));
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 2.6f, {0, 0, 1}, 50, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.object->name, "Aside") << "a wider ball catches the box beside the path";
}

// A soldier's casts start inside its own body: a capsule of its own (a trigger, as
// the kit's soldiers have) and hit zones on child objects, parts of a kinematic body.
// Queries told to ignore it pass over all of these before any shape test and find
// what lies beyond; what is not the soldier's is hit as ever.
TEST(PhysicsQueries, QueriesThatIgnoreACasterLookPastAllItsOwnColliders) {
  PhysicsTest test;
  GameObject& soldier = CreateObject("Soldier");
  soldier.AddComponent<Rigidbody>().isKinematic = true;
  auto& capsule = soldier.AddComponent<CapsuleCollider>();
  capsule.isTrigger = true;
  capsule.center = {0, 0.9f, 0};
  capsule.height = 1.8f;
  GameObject& chest = soldier.AddChild("Chest");
  chest.transform.SetLocalPosition({0, 1.3f, 0});
  chest.AddComponent<BoxCollider>().size = {0.5f, 0.4f, 0.3f};
  GameObject& hand = chest.AddChild("Hand");
  hand.transform.SetLocalPosition({0.3f, 0, 0.3f});
  hand.AddComponent<SphereCollider>().radius = 0.1f;
  test.Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); // top at y 0
  test.Box("Wall", {0, 1, 5}, {4, 2, 1});        // face at z 4.5
  GameObject& other = CreateObject("Other");     // another soldier's box, beside him
  other.transform.SetPosition({1.5f, 1.3f, 0});
  other.AddComponent<BoxCollider>().size = {0.5f, 0.4f, 0.3f};

  const glm::vec3 chestHeight{0, 1.3f, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(chestHeight, {0, 0, 1}, 50, Physics::kAllLayers, hit, false, &soldier));
  EXPECT_EQ(hit.object->name, "Wall");
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  ASSERT_TRUE(Physics::Raycast(chestHeight, {0, 0, 1}, 50, Physics::kAllLayers, hit, false, &chest));
  EXPECT_EQ(hit.object->name, "Wall") << "the hand below the chest is the chest's too";
  ASSERT_TRUE(
      Physics::Raycast(chestHeight + glm::vec3(0, 0, -2), {0, 0, 1}, 50, Physics::kAllLayers, hit, false, &hand));
  EXPECT_EQ(hit.object->name, "Chest") << "only what is at or below the ignored object is passed over";
  ASSERT_TRUE(Physics::Raycast(chestHeight, {1, 0, 0}, 50, Physics::kAllLayers, hit, false, &soldier));
  EXPECT_EQ(hit.object->name, "Other");
  EXPECT_NEAR(hit.distance, 1.25f, 0.01f);

  // The ground probe from the hips finds the floor under the feet.
  ASSERT_TRUE(Physics::SphereCast({0, 0.9f, 0}, 0.3f, {0, -1, 0}, 5, Physics::kAllLayers, hit, false, &soldier));
  EXPECT_EQ(hit.object->name, "Floor");
  EXPECT_NEAR(hit.distance, 0.6f, 0.02f);
  // The room check overhead: nothing of his own counts as a ceiling.
  EXPECT_FALSE(Physics::SphereCast({0, 0.9f, 0}, 0.3f, {0, 1, 0}, 1.5f, Physics::kAllLayers, hit, false, &soldier));
  // Sideways, the ball meets the wall and the other soldier, never his own hand.
  ASSERT_TRUE(Physics::SphereCast(chestHeight, 0.3f, {0, 0, 1}, 10, Physics::kAllLayers, hit, false, &soldier));
  EXPECT_EQ(hit.object->name, "Wall");
  EXPECT_NEAR(hit.distance, 4.2f, 0.02f);
  ASSERT_TRUE(Physics::SphereCast(chestHeight, 0.3f, {1, 0, 0}, 10, Physics::kAllLayers, hit, false, &soldier));
  EXPECT_EQ(hit.object->name, "Other");

  // Without the caster named, its own colliders stop the ray at once.
  ASSERT_TRUE(Physics::Raycast(chestHeight + glm::vec3(0, 0, -2), {0, 0, 1}, 50, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.object->name, "Chest");

  // Moved by code between two casts, the soldier is still passed over where he is now,
  // and the wall is seen from his new place.
  soldier.transform.SetPosition({0, 0, 3});
  ASSERT_TRUE(Physics::Raycast({0, 1.3f, 3}, {0, 0, 1}, 50, Physics::kAllLayers, hit, false, &soldier));
  EXPECT_EQ(hit.object->name, "Wall");
  EXPECT_NEAR(hit.distance, 1.5f, 0.01f);
  ASSERT_TRUE(Physics::Raycast({0, 1.3f, 0}, {0, 0, 1}, 50, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.object->name, "Chest") << "and others see him there at once";
  EXPECT_NEAR(hit.distance, 2.85f, 0.01f);
}

TEST(PhysicsQueries, OverlapSphereFindsWhatTheBallTouchesByLayer) {
  PhysicsTest test;
  test.Box("Inside", {0, 0, 0});
  test.Ball("Edge", {2.4f, 0, 0}, 0.5f).layer = 3; // reaches to x 1.9
  test.Box("Outside", {0, 0, 4});
  GameObject& zone = test.Box("Zone", {0, 1, 0});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  auto names = [](const std::vector<Collider*>& list) {
    std::vector<std::string> n;
    for (Collider* c : list) {
      n.push_back(c->Owner().name);
    }
    return n;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"Inside", "Edge"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, ~Physics::LayerBit(3))),
            (std::vector<std::string>{"Inside"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, Physics::kAllLayers, true)),
            (std::vector<std::string>{"Inside", "Edge", "Zone"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::kAllLayers).size() == 1);
}

TEST(PhysicsQueries, AMeshColliderIsHitOnItsTrianglesAndABadMeshIsRefusedWithAMessage) {
  PhysicsTest test;
  // A ramp: one quad from (0,0,0)-(2,0,0) up to (0,1,2)-(2,1,2), facing up.
  GameObject& ramp = CreateObject("Ramp");
  auto& mesh = ramp.AddComponent<MeshCollider>();
  mesh.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 1, 2}, {2, 1, 2}};
  mesh.triangles = {0, 2, 1, 1, 2, 3};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->name, "Ramp");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_GT(hit.normal.y, 0.8f);
  EXPECT_LT(hit.normal.z, -0.3f);

  LogCapture log;
  GameObject& broken = CreateObject("Broken");
  broken.transform.SetPosition({10, 0, 0});
  auto& bad = broken.AddComponent<MeshCollider>();
  bad.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
  bad.triangles = {0, 2, 3};
  EXPECT_FALSE(Physics::Raycast({11, 5, 0.5f}, {0, -1, 0}, hit));
  EXPECT_TRUE(log.Contains("MeshCollider on /Broken failed: MeshCollider triangle index 3 is beyond its 3 vertices"))
      << log.Joined();
  EXPECT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit)) << "the rest of the world goes on";
  test.Step(3);
  EXPECT_EQ(log.Count("triangle index 3"), 1u) << "refused once, not on every step";
}

} // namespace
} // namespace physicstest
