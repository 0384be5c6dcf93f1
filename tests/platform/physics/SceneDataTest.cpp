/*
 * Loads levels from JSON text and checks that they behave like objects built in code. Contacts
 * reach a TriggerEvents component, which filters them by tag and calls operations on a separate
 * Counter object; the tests step the engine and read that object's totals. The last suite feeds in
 * faulty scenes and checks the text of the load error.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/physics/TriggerEvents.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

// A small level as a designer writes it: ground, a falling crate, a gate that reacts to
// the player, the player (a kinematic capsule with a backpack) and a decoy.
const char* kLevel = R"({ "objects": [
  { "name": "Ground", "transform": { "position": [0, -1, 0] },
    "components": [ { "type": "BoxCollider", "size": [40, 2, 40] } ] },
  { "name": "Hill", "transform": { "position": [30, 0, 30] },
    "components": [ { "type": "Terrain", "size": [10, 5, 10], "resolution": 2, "heights": [1, 1, 1, 1] },
                    { "type": "TerrainCollider" } ] },
  { "name": "Ramp", "transform": { "position": [-10, 0, 0] },
    "components": [ { "type": "MeshCollider", "vertices": [[0, 0, 0], [2, 0, 0], [0, 1, 2], [2, 1, 2]],
                      "triangles": [0, 2, 1, 1, 2, 3] } ] },
  { "name": "Crate", "tag": "GunCrates", "transform": { "position": [5, 3, 0] },
    "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody", "mass": 2, "drag": 0.1 } ] },
  { "name": "Gate", "transform": { "position": [0, 0, 5] },
    "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1], "center": [0, 2, 0] },
      { "type": "TriggerEvents", "tag": "Player",
        "onEnter": [ { "target": "/Counter", "call": "Hit" }, { "target": "/Counter", "call": "Saw", "dynamic": true } ],
        "onExit": [ { "target": "/Counter", "call": "Hit" } ] } ] },
  { "name": "Soldier", "tag": "Player",
    "components": [ { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8 },
                    { "type": "Rigidbody", "isKinematic": true } ],
    "children": [ { "name": "Pack", "transform": { "position": [0, 1.2, -0.4] },
                    "components": [ { "type": "BoxCollider", "size": [0.5, 0.6, 0.3] } ] } ] },
  { "name": "Decoy", "transform": { "position": [1, 0, 0] },
    "components": [ { "type": "SphereCollider", "center": [0, 0.5, 0] }, { "type": "Rigidbody", "isKinematic": true } ] },
  { "name": "Counter", "components": [ { "type": "PhysicsCallCounter" } ] }
] })";

TEST(SceneData, ALevelLoadedFromSceneDataBehavesAsOneMadeInCode) {
  PhysicsTest test;
  test.Load(kLevel);
  auto& counter = *FindObjectOfType<PhysicsCallCounter>();
  GameObject& crate = *FindByExactName("Crate");
  EXPECT_EQ(crate.GetComponent<Rigidbody>()->mass, 2.0f);
  // 100 frames of 0.02 s give the crate two seconds to fall. The ground is 2 m thick around y -1,
  // so its top is at y 0 and a 1 m crate rests with its centre at 0.5.
  test.Step(100);
  EXPECT_NEAR(crate.transform.Position().y, 0.5f, 0.05f) << "the crate fell onto the ground";

  RaycastHit hit;
  // The hill starts at its corner (30, 30) and all its heights are 1, so it is flat at its full 5
  // m; this ray meets it in the middle.
  ASSERT_TRUE(Physics::Raycast({35, 20, 35}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->name, "Hill");
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
  // In the ramp's own space this is x 1, z 1, halfway up a slope that rises 1 m over 2 m.
  ASSERT_TRUE(Physics::Raycast({-9, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->name, "Ramp");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // The pack's back face is at z -0.4 - 0.15 = -0.55, ahead of the capsule's surface at z -0.4.
  ASSERT_TRUE(Physics::Raycast({0, 1.2f, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Pack") << "the backpack on the soldier's back is hit first";
  // The tag comes from the child that was hit, not from the body's owner, which is reached through
  // hit.rigidbody.
  EXPECT_EQ(hit.Tag(), "Untagged");
  EXPECT_EQ(hit.rigidbody->Owner().tag, "Player");

  // The decoy walks through the gate first: it is not tagged, nothing happens.
  GameObject& decoy = *FindByExactName("Decoy");
  // Walks from z 0 to 10 in half-metre steps, so its centre stands inside the gate (z 4.5 to 5.5)
  // on several frames and cannot jump over it.
  for (int i = 0; i < 20; ++i) {
    decoy.transform.Translate({0, 0, 0.5f});
    test.Step();
  }
  EXPECT_EQ(counter.hits, 0);

  // Then the soldier, capsule and backpack: one enter, one exit.
  GameObject& soldier = *FindByExactName("Soldier");
  // Ends at z 6. The capsule, radius 0.4, has then left the gate's far face at 5.5, but the pack
  // still reaches back to 5.45. The body therefore still counts as one touching object and no exit
  // has been raised.
  for (int i = 0; i < 8; ++i) {
    soldier.transform.Translate({0, 0, 0.75f});
    test.Step();
  }
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(counter.seen, std::vector<std::string>{"Soldier"});
  EXPECT_EQ(FindByExactName("Gate")->GetComponent<TriggerEvents>()->TouchingCount(), 1u);
  // Now the pack leaves too. Enter and exit both call Hit, so the total going from 1 to 2 is the
  // single exit.
  for (int i = 0; i < 8; ++i) {
    soldier.transform.Translate({0, 0, 0.75f});
    test.Step();
  }
  EXPECT_EQ(counter.hits, 2);
  EXPECT_EQ(FindByExactName("Gate")->GetComponent<TriggerEvents>()->TouchingCount(), 0u);
}

TEST(SceneData, ABodyOfSeveralCollidersDestroyedInTheGateLetsGoOnce) {
  PhysicsTest test;
  test.Load(kLevel);
  GameObject& soldier = *FindByExactName("Soldier");
  // At z 5 the capsule and the pack (z 4.45 to 4.75) both overlap the gate, yet the body must
  // raise one enter.
  soldier.transform.SetPosition({0, 0, 5});
  test.Step(3);
  auto& counter = *FindObjectOfType<PhysicsCallCounter>();
  ASSERT_EQ(counter.hits, 1);
  Destroy(&soldier);
  test.Step(2);
  EXPECT_EQ(counter.hits, 2) << "onExit once, though the backpack left its body as the body went first";
  EXPECT_EQ(FindByExactName("Gate")->GetComponent<TriggerEvents>()->TouchingCount(), 0u);
}

TEST(SceneData, ACollisionWithATaggedBodyRaisesTheSameEvents) {
  // The soldier's own TriggerEvents hears a gun crate landing on it.
  PhysicsTest test;
  test.Load(R"({ "objects": [
    { "name": "Soldier", "components": [ { "type": "BoxCollider", "size": [2, 2, 2] },
        { "type": "TriggerEvents", "tag": "GunCrates", "onEnter": [ { "target": "/Counter", "call": "Hit" } ] } ] },
    { "name": "Crate", "tag": "GunCrates", "transform": { "position": [0, 3, 0] },
      "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" } ] },
    { "name": "Rock", "transform": { "position": [0, 6, 0] },
      "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" } ] },
    { "name": "Counter", "components": [ { "type": "PhysicsCallCounter" } ] } ] })");
  // Three seconds, enough for both boxes to land. The soldier has no Rigidbody and stays put with
  // its top at y 1; the rock comes down on the crate and carries no matching tag either.
  test.Step(150);
  EXPECT_EQ(FindObjectOfType<PhysicsCallCounter>()->hits, 1) << "the crate, once; not the rock on top of it";
}

// The message is a fragment that the error text must contain, so it may stop before the end of the
// full text.
struct BadField {
  const char* scene;
  const char* message;
};

class RefusedColliders : public ::testing::TestWithParam<BadField> {};

TEST_P(RefusedColliders, AreRefusedAtLoadNamingTheField) {
  PhysicsTest test;
  try {
    test.Load(GetParam().scene);
    // Reached only if Load did not throw. An exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "not refused";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// An unknown key, a number where a boolean belongs, text where a number belongs, and an event
// target that is not in the scene. The last message ends at the index of the faulty entry, leaving
// the wording after it open.
INSTANTIATE_TEST_SUITE_P(
    Physics, RefusedColliders,
    ::testing::Values(
        BadField{R"({ "objects": [ { "name": "A", "components": [ { "type": "BoxCollider", "radius": 1 } ] } ] })",
                 "object /A, field BoxCollider.radius: unknown field"},
        BadField{
            R"({ "objects": [ { "name": "A", "components": [ { "type": "SphereCollider", "isTrigger": 1 } ] } ] })",
            "object /A, field SphereCollider.isTrigger: should be true or false"},
        BadField{R"({ "objects": [ { "name": "A", "components": [ { "type": "Rigidbody", "mass": "heavy" } ] } ] })",
                 "object /A, field Rigidbody.mass: should be a number"},
        BadField{R"({ "objects": [ { "name": "A", "components": [ { "type": "TriggerEvents",
                   "onEnter": [ { "target": "/Nobody", "call": "Hit" } ] } ] } ] })",
                 "object /A, field TriggerEvents.onEnter[0]"}));

} // namespace
} // namespace physicstest
