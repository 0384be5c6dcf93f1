/*
 * Loads whole scenes from JSON and checks that surfaces build meshes from the colliders beneath
 * them and that agents walk on those meshes. The tests load a scene, look objects up by path, give
 * an agent a destination and step the world until it has arrived and come to rest. While they
 * wait, the stop conditions also record what happened on the way, such as entering the wall or
 * leaving the ground. Another test loads the same scene twice to show that the mesh is shared
 * through the cache.
 */
#include "NavTestSupport.h"

#include "platform/engine/World.h"
#include "platform/engine/render/Terrain.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSystem.h"

#include <gtest/gtest.h>

namespace navtest {
namespace {

using nav::NavMeshAgent;
using nav::NavMeshSurface;

// A level as a designer writes it: ground and a wall as box colliders, the surface on
// the root, the enemies under "Enemies" (one of them not yet switched on).
const char* kWalledLevel = R"({ "objects": [
  { "name": "Level", "components": [ { "type": "NavMeshSurface", "agentRadius": 0.4, "maxSlope": 40 } ],
    "children": [
      { "name": "Ground", "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
      { "name": "Wall", "transform": { "position": [0, 1.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [0.5, 3, 8] } ] },
      { "name": "Enemies", "children": [
        { "name": "Enemy", "transform": { "position": [-5, 0, 0] },
          "components": [ { "type": "NavMeshAgent", "speed": 5, "angularSpeed": 240, "acceleration": 20,
                            "stoppingDistance": 1, "radius": 0.4, "height": 1.8, "updateRotation": false } ] },
        { "name": "Sleeper", "active": false, "transform": { "position": [-5, 0, 6] },
          "components": [ { "type": "NavMeshAgent" } ] } ] } ] } ] })";

TEST(NavScene, AgentsFromSceneDataWalkTheGroundOfTheirColliders) {
  NavWorld world;
  ASSERT_TRUE(world.LoadScene(kWalledLevel));
  engine::GameObject* enemies = engine::FindByPath("/Level/Enemies");
  ASSERT_NE(enemies, nullptr);
  // The sleeper is inactive, so a search without IncludeInactive would miss it and the count of
  // two would fail. The enemy comes first, as it does in the scene data.
  const auto agents = enemies->GetComponentsInChildren<NavMeshAgent>(engine::Search::IncludeInactive);
  ASSERT_EQ(agents.size(), 2u);
  NavMeshAgent& enemy = *agents[0];
  EXPECT_EQ(enemy.Owner().name, "Enemy");
  EXPECT_EQ(enemy.speed, 5.0f);
  EXPECT_EQ(enemy.angularSpeed, 240.0f);
  EXPECT_EQ(enemy.acceleration, 20.0f);
  EXPECT_EQ(enemy.stoppingDistance, 1.0f);
  EXPECT_EQ(enemy.radius, 0.4f);
  EXPECT_EQ(enemy.height, 1.8f);
  EXPECT_FALSE(enemy.updateRotation);
  EXPECT_FALSE(agents[1]->IsOnNavMesh()) << "an inactive enemy is off the mesh";

  ASSERT_TRUE(enemy.SetDestination({5, 0, 0}));
  EXPECT_EQ(enemy.PathStatus(), nav::NavMeshPathStatus::Complete);
  // The straight line is 10 m; going round the wall's end at z = 4 takes at least about 12.8 m.
  EXPECT_GT(enemy.RemainingDistance(), 11.0f) << "round the wall collider";
  // Taken before the walk, to be compared with the heading at the end.
  const glm::quat heading = enemy.GetTransform().Rotation();
  bool inWall = false;
  world.StepUntil(
      [&] {
        const glm::vec3 p = enemy.GetTransform().Position();
        // Latches, so a single moment inside the wall is remembered to the end. The wall reaches
        // 0.25 in x and 4 in z; the limits are slightly wider, yet narrower than the 0.65 and 4.4
        // that an agent of radius 0.4 would keep.
        inWall = inWall || (std::abs(p.x) < 0.5f && std::abs(p.z) < 4.2f);
        // The agent halts at its stopping distance of 1, so the wait allows 1.06, and also asks
        // for almost no speed so that it does not end while the agent is still braking.
        return enemy.RemainingDistance() <= 1.06f && glm::length(enemy.Velocity()) < 0.05f;
      },
      20.0);
  EXPECT_FALSE(inWall);
  EXPECT_NEAR(Horizontal(enemy.GetTransform().Position(), {5, 0, 0}), 1.0f, 0.3f);
  EXPECT_EQ(enemy.GetTransform().Rotation(), heading) << "updateRotation off leaves the heading alone";

  agents[1]->Owner().SetActive(true);
  // Checked without a step in between: activation alone must put the agent on the mesh.
  EXPECT_TRUE(agents[1]->IsOnNavMesh());
}

TEST(NavScene, AReloadedLevelTakesItsMeshFromTheCache) {
  NavWorld world;
  ASSERT_TRUE(world.LoadScene(kWalledLevel));
  world.Step();
  auto* first = engine::FindByPath("/Level")->GetComponent<NavMeshSurface>();
  // Holding the shared pointer keeps the first mesh alive through the reload, so equal pointers
  // later mean the same mesh and not a new one at a reused address.
  const std::shared_ptr<nav::NavMesh> mesh = first->SharedMesh();
  ASSERT_TRUE(mesh);
  ASSERT_FALSE(mesh->IsEmpty());

  // Counted after the first build, so an unchanged number after the reload shows that nothing was
  // built again.
  const std::size_t builds = nav::NavSystem::Current().MeshCache().Builds();
  ASSERT_TRUE(world.LoadScene(kWalledLevel));
  world.Step();
  auto* second = engine::FindByPath("/Level")->GetComponent<NavMeshSurface>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->SharedMesh(), mesh);
  EXPECT_EQ(nav::NavSystem::Current().MeshCache().Builds(), builds);
  NavMeshAgent* enemy = engine::FindByPath("/Level/Enemies/Enemy")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(enemy->IsOnNavMesh());
  EXPECT_TRUE(enemy->SetDestination({5, 0, 0}));
}

TEST(NavScene, AgentsWalkOverHillyTerrain) {
  NavWorld world;
  // The heights are fractions of the 4 m size, sampled every 10 m, and the offset of -20 centres
  // the terrain. The middle sample, 0.8, makes a hill 3.2 m high at the origin, right between the
  // start and the goal.
  ASSERT_TRUE(world.LoadScene(R"({ "objects": [
    { "name": "Level", "components": [ { "type": "NavMeshSurface" } ],
      "children": [
        { "name": "Hills", "transform": { "position": [-20, 0, -20] },
          "components": [ { "type": "Terrain", "size": [40, 4, 40], "resolution": 5,
                            "heights": [0, 0, 0, 0, 0,  0, 0.2, 0.4, 0.2, 0,  0, 0.4, 0.8, 0.4, 0,
                                        0, 0.2, 0.4, 0.2, 0,  0, 0, 0, 0, 0] },
                          { "type": "TerrainCollider" } ] },
        { "name": "Enemy", "transform": { "position": [-15, 0, 0] }, "components": [ { "type": "NavMeshAgent" } ] } ] } ] })"));
  world.Step();
  const auto* hills = engine::FindByPath("/Level/Hills")->GetComponent<engine::Terrain>();
  NavMeshAgent* enemy = engine::FindByPath("/Level/Enemy")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(enemy->SetDestination({15, 0, 0}));
  EXPECT_EQ(enemy->PathStatus(), nav::NavMeshPathStatus::Complete);
  float highest = 0.0f;
  float worstGap = 0.0f;
  world.StepUntil(
      [&] {
        const glm::vec3 p = enemy->GetTransform().Position();
        highest = std::max(highest, p.y);
        // Keeps the largest distance between the agent and the terrain under it, whether above or
        // below.
        worstGap = std::max(worstGap, std::abs(p.y - hills->HeightAt(p)));
        return enemy->RemainingDistance() < 0.06f && glm::length(enemy->Velocity()) < 0.05f;
      },
      30.0);
  // Compared on the ground plane, because the goal is given at y = 0 while the terrain there is
  // about 0.8 m up.
  EXPECT_LT(Horizontal(enemy->GetTransform().Position(), {15, 0, 0}), 0.1f);
  EXPECT_GT(highest, 1.5f) << "it walked over the hill, not through it";
  EXPECT_LT(worstGap, 0.35f) << "it kept to the ground";
}

} // namespace
} // namespace navtest
