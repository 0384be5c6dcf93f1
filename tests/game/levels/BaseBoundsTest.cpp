/*
 * Tests the outer walls of the ten base environments against three needs: they stop a soldier, let
 * shots and sight through, and carry no walkable ground. For each environment the fixture loads
 * its template with a player soldier added and looks up the terrain. The tests then work outwards
 * in the four compass directions from the middle, taking heights from the terrain because the
 * ground need not be level.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Terrain.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Physics.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// How far out from the middle of a base its walls stand.
constexpr float kWalls = 85.0f;

class BaseBounds : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    // Joins the environment's template and a soldier into one scene, so the soldier meets the
    // walls with the real content around them.
    testsupport::LoadScene(*test.engine, testsupport::SceneOf(std::string(R"([ { "template": ")") + GetParam() + R"(" },
        { "name": "Soldier", "tag": "Player", "components": [
            { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 },
            { "type": "Rigidbody" }, { "type": "ThirdPersonController" } ] } ])"));
    ground = engine::FindObjectOfType<engine::Terrain>();
    ASSERT_NE(ground, nullptr);
    soldier = engine::FindByExactName("Soldier");
  }

  testsupport::TestEngine test{testsupport::EngineSetup{.content = testsupport::GameContent()}};
  engine::Terrain* ground = nullptr;
  engine::GameObject* soldier = nullptr;
};

TEST_P(BaseBounds, ASoldierSprintingOutOnAnySideIsStoppedByAWallOnTheGround) {
  kit::ThirdPersonController& legs = *soldier->GetComponent<kit::ThirdPersonController>();
  const struct {
    const char* side;
    glm::vec3 out;
  } sides[] = {{"north", {0, 0, 1}}, {"south", {0, 0, -1}}, {"east", {1, 0, 0}}, {"west", {-1, 0, 0}}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.side);
    // Ten metres in from the wall, a little off the middle of the side, facing out.
    const glm::vec3 start = s.out * (kWalls - 10.0f) + glm::vec3(s.out.z, 0, s.out.x) * 12.0f;
    legs.Warp({start.x, ground->HeightAt(start), start.z});
    // A yaw of zero faces north, along positive z, so atan2 takes x first: east gives a quarter
    // turn.
    soldier->transform.SetRotation(glm::angleAxis(std::atan2(s.out.x, s.out.z), glm::vec3(0, 1, 0)));
    legs.SetMovementInput(1.0f, 0.0f);
    legs.Sprint(true);
    // Starting 75 metres out, 24 metres would end at 99, so the distance checks below tell a
    // stopped soldier from a free one.
    test.Seconds(4.0); // 24 metres at a sprint: past the terrain's edge without walls
    const glm::vec3 at = soldier->transform.Position();
    EXPECT_LT(glm::dot(at, s.out), kWalls) << "stopped by the wall";
    // Also rules out a soldier that got stuck on something on the way and never reached the wall.
    EXPECT_GT(glm::dot(at, s.out), kWalls - 1.0f) << "at the wall";
    EXPECT_NEAR(at.y, ground->HeightAt(at), 0.25f) << "standing on the ground, not on the wall";
  }
}

TEST_P(BaseBounds, ShotsAimAndSightPassThroughTheWalls) {
  // Level, five metres in from each wall, looking out over it into the open.
  for (const glm::vec3 out : {glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)}) {
    // The ray starts 80 metres out and eight metres above the ground, and its length of 10 carries
    // it to 90, past the wall at 85.
    const glm::vec3 from = out * (kWalls - 5.0f) + glm::vec3(0, ground->HeightAt(out * (kWalls - 5.0f)) + 8.0f, 0);
    physics::RaycastHit hit;
    // Confirms that there is a wall to pass. Without it, the check below would also succeed where
    // no wall stands.
    EXPECT_TRUE(physics::Physics::Raycast(from, out, 10.0f, physics::Physics::kAllLayers, hit))
        << "the wall stands there";
    // The same ray with the default layers has to miss, so the walls must lie on a layer which
    // those queries leave out. The message reads the hit object, but it is built only if the check
    // fails, when there is a hit.
    EXPECT_FALSE(physics::Physics::Raycast(from, out, 10.0f, physics::Physics::kDefaultQueryLayers, hit))
        << "but what the kit casts passes it: " << hit.object->name;
  }
}

TEST_P(BaseBounds, NoWalkableGroundLiesOnTheWalls) {
  // An agent warped or a goal looked for near a wall must not land on top of it.
  nav::NavMeshSurface* surface = engine::FindObjectOfType<nav::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  const nav::NavMesh* mesh = surface->Mesh();
  ASSERT_NE(mesh, nullptr);
  // The points lie 0.3 metres beyond the wall line, high up, one for each side and at different
  // places along it. No walkable ground may be found within five metres of them.
  for (const glm::vec3 top : {glm::vec3(0, 35, kWalls + 0.3f), glm::vec3(-40, 35, -kWalls - 0.3f),
                              glm::vec3(kWalls + 0.3f, 35, 20), glm::vec3(-kWalls - 0.3f, 35, -60)}) {
    EXPECT_FALSE(mesh->SamplePosition(top, 5.0f).hit) << top.x << ", " << top.z;
  }
  // A mesh with nothing in it would pass the checks above, so this asks for ground where it must
  // exist.
  const glm::vec3 inside(0, 0, 0);
  EXPECT_TRUE(mesh->SamplePosition({inside.x, ground->HeightAt(inside), inside.z}, 1.0f).hit)
      << "the ground inside is walkable";
}

// Every base's environment, 1 to 10.
const char* const kEnvironments[] = {
    "templates/environments/environment1.json", "templates/environments/environment2.json",
    "templates/environments/environment3.json", "templates/environments/environment4.json",
    "templates/environments/environment5.json", "templates/environments/environment6.json",
    "templates/environments/environment7.json", "templates/environments/environment8.json",
    "templates/environments/environment9.json", "templates/environments/environment10.json",
};

// The name comes from the position in the list, so the order of the paths above has to follow the
// base numbers: index 0 is Base1.
INSTANTIATE_TEST_SUITE_P(Levels, BaseBounds, ::testing::ValuesIn(kEnvironments),
                         [](const auto& info) { return "Base" + std::to_string(info.index + 1); });

} // namespace
