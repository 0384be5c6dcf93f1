#include "game/levels/BoundsGuard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::ObjectAt;

// A base of 20 by 20 metres of flat ground from (-10, 0, -10), its walkable ground and
// the guard on it; the player's soldier, an enemy whose legs are off the mesh (as while
// it falls dead; a walking agent is held on the mesh by navigation itself), and an
// untagged crate, each standing on the ground.
const char* kBase = R"([
  { "name": "Base", "components": [
      { "type": "NavMeshSurface", "agentRadius": 0.4, "agentHeight": 1.8 }, { "type": "BoundsGuard" } ],
    "children": [
      { "name": "Ground", "transform": { "position": [-10, 0, -10] },
        "components": [ { "type": "Terrain", "size": [20, 4, 20] }, { "type": "TerrainCollider" } ] } ] },
  { "name": "Soldier", "tag": "Player", "transform": { "position": [2, 0, 3] },
    "components": [ { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 },
                    { "type": "Rigidbody" }, { "type": "ThirdPersonController" } ] },
  { "name": "Enemy", "tag": "Enemy", "transform": { "position": [-4, 0, -5] },
    "components": [ { "type": "NavMeshAgent", "enabled": false, "radius": 0.4, "height": 1.8 } ] },
  { "name": "Crate", "transform": { "position": [5, 0, -2] } }
])";

struct LeaveCase {
  const char* name;
  const char* object;
  glm::vec3 stands; // where it stands at first
  glm::vec3 to;     // where it is moved to, out of the world or not
  bool putBack;     // the guard puts it back where it stood, and says so
};

class BoundsGuardLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(BoundsGuardLeave, PutsASoldierThatLeftTheWorldBackOnTheMeshAndLogsIt) {
  const LeaveCase& c = GetParam();
  testsupport::TestEngine test;
  testsupport::LoadScene(test.GetEngine(), testsupport::SceneOf(kBase));
  test.Seconds(0.5); // the mesh is built, the guard has seen everyone

  engine::GameObject& object = ObjectAt(std::string("/") + c.object);
  ASSERT_NEAR(glm::distance(object.transform.Position(), c.stands), 0.0f, 0.1f) << "it stands where it was put";
  engine::LogCapture log;
  object.transform.SetPosition(c.to);
  test.Step(2);

  const glm::vec3 expected = c.putBack ? c.stands : c.to;
  EXPECT_NEAR(glm::distance(object.transform.Position(), expected), 0.0f, 0.3f);
  if (!c.putBack) {
    EXPECT_FALSE(log.Contains("left the world")) << log.Joined();
    return;
  }
  EXPECT_TRUE(log.Contains(std::string("/") + c.object + " left the world")) << log.Joined();
  EXPECT_TRUE(log.Contains("put back on the navigation mesh")) << log.Joined();
  test.Seconds(1.0);
  EXPECT_NEAR(glm::distance(object.transform.Position(), c.stands), 0.0f, 0.3f) << "and it stays there";
  EXPECT_EQ(log.Count("left the world"), 1u) << "once put back it is in the world again";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BoundsGuardLeave,
    ::testing::Values(LeaveCase{"SoldierBelowTheGround", "Soldier", {2, 0, 3}, {3, -8, 3}, true},
                      LeaveCase{"SoldierPastTheEdge", "Soldier", {2, 0, 3}, {40, 1, 3}, true},
                      LeaveCase{"SoldierFarBelowPastTheEdge", "Soldier", {2, 0, 3}, {-30, -500, -30}, true},
                      LeaveCase{"EnemyBelowTheGround", "Enemy", {-4, 0, -5}, {-4, -6, -5}, true},
                      LeaveCase{"SoldierInTheAirIsStillIn", "Soldier", {2, 0, 3}, {2, 3, 3}, false},
                      LeaveCase{"UntaggedObjectsAreLeftAlone", "Crate", {5, 0, -2}, {5, -8, -2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A base whose terrain reaches well past its walls, a ring of boxes 0.6 m thick
// whose inner faces stand at 9.7 m from the middle: the mesh covers the ground outside
// them too, yet a soldier found there (pushed through a wall) goes back inside.
const char* kWalledBase = R"([
  { "name": "Base", "components": [
      { "type": "NavMeshSurface", "agentRadius": 0.4, "agentHeight": 1.8 }, { "type": "BoundsGuard" } ],
    "children": [
      { "name": "Ground", "transform": { "position": [-15, 0, -15] },
        "components": [ { "type": "Terrain", "size": [30, 4, 30] }, { "type": "TerrainCollider" } ] },
      { "name": "Bounds", "children": [
          { "name": "North", "layer": 2, "transform": { "position": [0, 2, 10] },
            "components": [ { "type": "BoxCollider", "size": [20.6, 4, 0.6] } ] },
          { "name": "South", "layer": 2, "transform": { "position": [0, 2, -10] },
            "components": [ { "type": "BoxCollider", "size": [20.6, 4, 0.6] } ] },
          { "name": "East", "layer": 2, "transform": { "position": [10, 2, 0] },
            "components": [ { "type": "BoxCollider", "size": [0.6, 4, 20.6] } ] },
          { "name": "West", "layer": 2, "transform": { "position": [-10, 2, 0] },
            "components": [ { "type": "BoxCollider", "size": [0.6, 4, 20.6] } ] } ] } ] },
  { "name": "Soldier", "tag": "Player", "transform": { "position": [8, 0, 3] },
    "components": [ { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 },
                    { "type": "Rigidbody" }, { "type": "ThirdPersonController" } ] }
])";

TEST(BoundsGuard, ASoldierOutsideTheWallsGoesBackInsideThem) {
  testsupport::TestEngine test;
  testsupport::LoadScene(test.GetEngine(), testsupport::SceneOf(kWalledBase));
  test.Seconds(0.5);
  engine::GameObject& soldier = ObjectAt("/Soldier");
  for (const glm::vec3 out : {glm::vec3(12, 0, 3), glm::vec3(13, 0, 12), glm::vec3(-2, 0, -12.5f)}) {
    SCOPED_TRACE(out.x);
    engine::LogCapture log;
    soldier.transform.SetPosition(out);
    test.Step(2);
    const glm::vec3 at = soldier.transform.Position();
    EXPECT_TRUE(log.Contains("/Soldier left the world")) << log.Joined();
    EXPECT_LT(std::abs(at.x), 9.7f) << at.x;
    EXPECT_LT(std::abs(at.z), 9.7f) << at.z;
    EXPECT_NEAR(glm::distance(at, glm::vec3(8, 0, 3)), 0.0f, 0.5f) << "where it last stood inside";
    test.Seconds(0.5);
    EXPECT_EQ(log.Count("left the world"), 1u) << "and it stays in";
  }
}

TEST(BoundsGuard, ASoldierFirstSeenOutsideGoesToTheGroundBelowIt) {
  // Never seen inside (it came into the scene under the ground): the nearest point of
  // the mesh to the ground above where it is.
  testsupport::TestEngine test;
  testsupport::LoadScene(test.GetEngine(), testsupport::SceneOf(kBase));
  engine::GameObject& soldier = ObjectAt("/Soldier");
  soldier.transform.SetPosition({6, -20, -7});
  engine::LogCapture log;
  test.Step(2);
  EXPECT_NEAR(glm::distance(soldier.transform.Position(), glm::vec3(6, 0, -7)), 0.0f, 0.3f);
  EXPECT_TRUE(log.Contains("/Soldier left the world at (6.0, -")) << log.Joined();
}

TEST(BoundsGuard, ASoldierThatComesLaterIsWatchedToo) {
  testsupport::TestEngine test;
  testsupport::LoadScene(test.GetEngine(), testsupport::SceneOf(kBase));
  test.Seconds(0.5);
  engine::GameObject& late = testsupport::AddObject(test.GetEngine(), R"({ "name": "Late", "tag": "Enemy",
      "transform": { "position": [1, 0, 1] } })");
  test.Seconds(1.0); // the guard looks for new soldiers twice a second
  engine::LogCapture log;
  late.transform.SetPosition({1, -30, 1});
  test.Step(1);
  EXPECT_NEAR(glm::distance(late.transform.Position(), glm::vec3(1, 0, 1)), 0.0f, 0.3f);
  EXPECT_TRUE(log.Contains("/Late left the world")) << log.Joined();
}

} // namespace
