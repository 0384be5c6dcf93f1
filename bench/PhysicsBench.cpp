// Cost of one physics frame of a battle: 40 soldiers (upright capsules on dynamic
// bodies) walking on a 200 m hilly terrain, with 40 aim rays cast every step, and the
// same with 200 static crates about.
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Terrain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace engine;
using namespace physics;

// Sets up terrain, optional crates and soldiers, lets them settle, then times a loop that steers
// every soldier, casts its aim ray and steps the engine once. The benchmark argument is the number
// of crates. Steering and rays come before the step, so each ray sees the positions left by the
// previous one. The hit count is kept only so that the ray results are used.
void Battle(benchmark::State& state) {
  EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  options.frameDuration = 0.02; // one physics step a frame
  Engine engine(options);

  GameObject& land = CreateObject("Land");
  auto& terrain = land.AddComponent<Terrain>();
  terrain.size = {200, 20, 200};
  const int side = 257;
  std::vector<float> heights(static_cast<std::size_t>(side) * side);
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      // The samples stay between 0.25 and 0.75.
      heights[static_cast<std::size_t>(j) * side + i] = 0.5f + 0.25f * std::sin(i * 0.05f) * std::cos(j * 0.07f);
    }
  }
  terrain.SetHeights(side, heights);
  land.AddComponent<TerrainCollider>();

  const auto crates = static_cast<int>(state.range(0));
  for (int k = 0; k < crates; ++k) {
    // Twenty crates to a row: k = 199 stands at x = 181, z = 163, still inside the 200 m square.
    const glm::vec3 at(10.0f + static_cast<float>(k % 20) * 9.0f, 0, 10.0f + static_cast<float>(k / 20) * 17.0f);
    GameObject& crate = CreateObject("Crate");
    crate.transform.SetPosition(at + glm::vec3(0, terrain.HeightAt(at) + 0.5f, 0));
    crate.AddComponent<BoxCollider>();
  }

  std::vector<Rigidbody*> soldiers;
  for (int k = 0; k < 40; ++k) {
    const glm::vec3 at(40.0f + static_cast<float>(k % 8) * 15.0f, 0, 40.0f + static_cast<float>(k / 8) * 25.0f);
    GameObject& soldier = CreateObject("Soldier");
    soldier.tag = "Enemy";
    soldier.transform.SetPosition(at + glm::vec3(0, terrain.HeightAt(at) + 0.2f, 0));
    auto& capsule = soldier.AddComponent<CapsuleCollider>();
    // Half the capsule's height; change the two together to keep the soldier's origin at its feet.
    capsule.center = {0, 0.9f, 0};
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    auto& body = soldier.AddComponent<Rigidbody>();
    body.mass = 80.0f;
    // Keeps the capsules upright when contacts push them.
    body.freezeRotation = true;
    soldiers.push_back(&body);
  }
  for (int i = 0; i < 50; ++i) {
    engine.Step(); // settle
  }

  std::uint64_t step = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    ++step;
    for (std::size_t k = 0; k < soldiers.size(); ++k) {
      // Each walks its own way, and aims at the next one.
      const float heading = static_cast<float>(k) + static_cast<float>(step) * 0.01f;
      const glm::vec3 v = soldiers[k]->Velocity();
      // The vertical speed is handed back unchanged, so falling and ground contact still act while
      // the walk sets 2 m/s across.
      soldiers[k]->SetVelocity({2.0f * std::cos(heading), v.y, 2.0f * std::sin(heading)});
      const glm::vec3 eye = soldiers[k]->Owner().transform.Position() + glm::vec3(0, 1.6f, 0);
      const glm::vec3 target = soldiers[(k + 1) % soldiers.size()]->Owner().transform.Position() + glm::vec3(0, 1, 0);
      RaycastHit hit;
      // The start is moved 0.5 m towards the target, past the 0.4 m capsule radius, so the ray
      // doesn't begin inside the shooter's own capsule.
      if (Physics::Raycast(eye + glm::normalize(target - eye) * 0.5f, target - eye, 300.0f, Physics::kAllLayers, hit)) {
        hits += hit.Tag() == "Enemy" ? 1 : 0;
      }
    }
    engine.Step();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(Battle)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
