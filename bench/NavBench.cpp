// Navigation costs on a level-sized ground: building the mesh of a 200 x 200 m hilly
// terrain with 40 buildings, planning a path across it, and one frame of 40 enemies
// walking on it.
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Builds one repeatable triangle list and times three uses of it: building a navigation mesh,
// planning a path, and stepping an engine full of agents. Level assembles the ground from
// HillHeight and AddBox, and each benchmark calls it before its timed loop. HillHeight also places
// the path ends and the agents, so changing the formula moves them with the terrain. Every three
// consecutive indices form one triangle.
struct Ground {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
};

void AddBox(Ground& g, const glm::vec3& lo, const glm::vec3& hi) {
  const int base = static_cast<int>(g.vertices.size());
  for (int i = 0; i < 8; ++i) {
    g.vertices.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  }
  // Corner i takes the high x, y or z for bits 1, 2 and 4, so corner 5 is (hi.x, lo.y, hi.z). Each
  // face lists its corners counter-clockwise seen from outside; reordering them would flip its
  // normals.
  const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    g.triangles.insert(g.triangles.end(),
                       {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
}

float HillHeight(float x, float z) {
  return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin(x * 0.3f + z * 0.2f);
}

Ground Level() {
  Ground g;
  // 129 samples give 128 cells a side of about 1.56 m, hence 32768 ground triangles before the 480
  // of the boxes.
  constexpr int kSamples = 129;
  constexpr float kSize = 200.0f;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const float x = -kSize / 2 + kSize * i / (kSamples - 1);
      const float z = -kSize / 2 + kSize * j / (kSamples - 1);
      g.vertices.emplace_back(x, HillHeight(x, z), z);
    }
  }
  for (int j = 0; j + 1 < kSamples; ++j) {
    for (int i = 0; i + 1 < kSamples; ++i) {
      const int a = j * kSamples + i, b = a + 1, c = a + kSamples, d = c + 1;
      // Wound so that both triangles of the cell face up, like the tops of the boxes.
      g.triangles.insert(g.triangles.end(), {a, c, b, b, c, d});
    }
  }
  // Seven buildings to a row: k = 39 lands in column 4, row 5, at x = 20, z = 55. The ground is
  // sampled at the low corner only, and the box reaches a metre below it.
  for (int k = 0; k < 40; ++k) {
    const float x = -80.0f + 25.0f * (k % 7);
    const float z = -80.0f + 27.0f * (k / 7);
    const float y = HillHeight(x, z);
    AddBox(g, {x, y - 1.0f, z}, {x + 8.0f, y + 4.0f, z + 6.0f});
  }
  return g;
}

void BuildLevelMesh(benchmark::State& state) {
  const Ground g = Level();
  for (auto _ : state) {
    auto mesh = nav::NavMesh::Build(g.vertices, g.triangles, {});
    benchmark::DoNotOptimize(mesh->PolygonCount());
  }
  state.counters["triangles"] = static_cast<double>(g.triangles.size() / 3);
}
BENCHMARK(BuildLevelMesh)->Unit(benchmark::kMillisecond);

void PathAcrossTheLevel(benchmark::State& state) {
  const Ground g = Level();
  const auto mesh = nav::NavMesh::Build(g.vertices, g.triangles, {});
  // Kept outside the loop so the counters below can read the last path planned.
  nav::NavMeshPath path;
  for (auto _ : state) {
    path = mesh->CalculatePath({-95, HillHeight(-95, -95), -95}, {95, HillHeight(95, 95), 95});
    benchmark::DoNotOptimize(path.corners.size());
  }
  state.counters["complete"] = path.status == nav::NavMeshPathStatus::Complete ? 1 : 0;
  state.counters["metres"] = path.Length();
}
BENCHMARK(PathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

void FrameOfWalkingEnemies(benchmark::State& state) {
  engine::EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  engine::Engine engine(options);
  const Ground g = Level();
  engine::GameObject& level = engine::CreateObject("Level");
  level.AddComponent<nav::NavMeshSurface>().BuildFromTriangles(g.vertices, g.triangles);
  const auto count = static_cast<int>(state.range(0));
  std::vector<nav::NavMeshAgent*> enemies;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = engine::CreateObject("Enemy" + std::to_string(i), &level);
    const float x = -30.0f + 3.0f * (i % 10), z = -95.0f + 3.0f * (i / 10);
    o.transform.SetPosition({x, HillHeight(x, z), z});
    enemies.push_back(&o.AddComponent<nav::NavMeshAgent>());
  }
  int frame = 0;
  for (auto _ : state) {
    // Frame 0 also gives an order, so the agents walk from the first timed step. The side uses the
    // incremented counter: 1 / 600 is 0 and sends them to z = 90, 601 / 600 is 1 and sends them to
    // -90.
    if (frame++ % 600 == 0) { // a new order every ten seconds: across the level and back
      const float side = (frame / 600) % 2 == 0 ? 90.0f : -90.0f;
      for (int i = 0; i < count; ++i) {
        // Only the column counts here, so enemies 3, 13, 23 and 33 share one destination.
        const float x = -30.0f + 3.0f * (i % 10), z = side;
        enemies[i]->SetDestination({x, HillHeight(x, z), z});
      }
    }
    engine.Step();
  }
}
BENCHMARK(FrameOfWalkingEnemies)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
