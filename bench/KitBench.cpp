// One frame of a fight: 10 to 160 enemy soldiers on a 200 x 200 m hilly terrain, all switched
// on, looking for the player with ray casts, chasing it over the navigation mesh and
// shooting at it, with their capsules, hit zones and guns in the physics world.
//
// FrameOfSoldiers sends them all at one player: they gather on the rings round it, so with
// twice the soldiers each walker has twice the others about it to look at and steer past,
// and the crowd's work for one walker grows with the soldiers. FrameOfSquads keeps the
// crowding as it is: squads of ten, each round a player of its own, one squad more for
// every ten soldiers, so what twice the soldiers cost there is twice the work of the
// soldiers alone.
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Terrain.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kSize = 200.0f;
constexpr int kSamples = 65;

const engine::Terrain& MakeTerrain() {
  engine::GameObject& environment = engine::CreateObject("Environment");
  environment.AddComponent<nav::NavMeshSurface>();
  engine::GameObject& ground = engine::CreateObject("Ground", &environment);
  ground.transform.SetPosition({-kSize / 2, 0.0f, -kSize / 2});
  auto& terrain = ground.AddComponent<engine::Terrain>();
  terrain.size = {kSize, 6.0f, kSize};
  std::vector<float> heights;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      heights.push_back(0.5f + 0.25f * std::sin(i * 0.3f) * std::cos(j * 0.25f));
    }
  }
  terrain.SetHeights(kSamples, std::move(heights));
  ground.AddComponent<physics::TerrainCollider>();
  return terrain;
}

void AddZone(engine::GameObject& parent, const char* name, const glm::vec3& at, const glm::vec3& size,
             float multiplier) {
  engine::GameObject& bone = engine::CreateObject(name, &parent);
  bone.transform.SetLocalPosition(at);
  bone.AddComponent<physics::BoxCollider>().size = size;
  bone.AddComponent<kit::DamageReceiver>().damageMultiplier = multiplier;
}

kit::ShooterAI& MakeSoldier(int index, const glm::vec3& position) {
  engine::GameObject& soldier = engine::CreateObject("Enemy (" + std::to_string(index) + ")");
  soldier.tag = "Enemy";
  soldier.transform.SetPosition(position);
  auto& capsule = soldier.AddComponent<physics::CapsuleCollider>();
  capsule.isTrigger = true;
  capsule.center = {0.0f, 0.9f, 0.0f};
  capsule.radius = 0.35f;
  capsule.height = 1.8f;
  soldier.AddComponent<physics::Rigidbody>().isKinematic = true;
  auto& agent = soldier.AddComponent<nav::NavMeshAgent>();
  agent.radius = 0.4f;
  agent.stoppingDistance = 0.5f;
  soldier.AddComponent<kit::HealthController>();
  auto& ai = soldier.AddComponent<kit::ShooterAI>();
  ai.maxDistanceToDetect = 60.0f;
  ai.shootingDistance = 20.0f;
  ai.suspiciousTime = 0.5f;
  soldier.AddComponent<engine::AudioSource>();
  AddZone(soldier, "Rig:Hips", {0.0f, 1.0f, 0.0f}, {0.34f, 0.22f, 0.24f}, 1.0f);
  AddZone(soldier, "Rig:Spine", {0.0f, 1.15f, 0.0f}, {0.32f, 0.14f, 0.22f}, 1.0f);
  AddZone(soldier, "Rig:Spine1", {0.0f, 1.35f, 0.0f}, {0.38f, 0.2f, 0.24f}, 1.0f);
  AddZone(soldier, "Rig:Head", {0.0f, 1.65f, 0.0f}, {0.22f, 0.22f, 0.22f}, 2.0f);
  engine::GameObject& gunObject = engine::CreateObject("Gun", &soldier);
  gunObject.transform.SetLocalPosition({0.25f, 1.4f, 0.35f});
  auto& gun = gunObject.AddComponent<kit::ShooterWeapon>();
  gun.infiniteAmmo = true;
  gun.fireRate = 6.0f;
  gun.spread = 1.5f;
  gun.minDamage = gun.maxDamage = 1;
  return ai;
}

engine::GameObject& MakePlayer(const std::string& name) {
  engine::GameObject& player = engine::CreateObject(name);
  player.tag = "Player";
  auto& body = player.AddComponent<physics::CapsuleCollider>();
  body.center = {0.0f, 0.9f, 0.0f};
  body.radius = 0.35f;
  body.height = 1.8f;
  player.AddComponent<kit::HealthController>().isImmortal = true;
  return player;
}

// Steps the fight on for 300 frames (the mesh is built and the soldiers are alerted),
// then times one frame per iteration; `walk` moves the players before each frame.
template <class Walk> void TimeFrames(benchmark::State& state, engine::Engine& engine, Walk walk) {
  for (int i = 0; i < 300; ++i) {
    walk();
    engine.Step();
  }
  std::vector<double> frames;
  for (auto _ : state) {
    walk();
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  int engaged = 0;
  for (kit::ShooterAI* ai : engine::FindObjectsOfType<kit::ShooterAI>()) {
    engaged += ai->State() == kit::AiState::Chase || ai->State() == kit::AiState::Shoot ? 1 : 0;
  }
  state.counters["median_frame_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["engaged"] = engaged;
}

glm::vec3 OnGround(const engine::Terrain& ground, float x, float z) {
  return {x, ground.HeightAt({x, 0.0f, z}), z};
}

void FrameOfSoldiers(benchmark::State& state) {
  engine::EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  options.seed = 5;
  engine::Engine engine(options);
  const engine::Terrain& ground = MakeTerrain();
  engine::GameObject& player = MakePlayer("Player");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const float radius = 15.0f + 30.0f * static_cast<float>(i % 4) / 3.0f;
    MakeSoldier(i, OnGround(ground, radius * std::cos(angle), radius * std::sin(angle)));
  }
  // The player walks a slow circle, so the soldiers keep turning and walking.
  double t = 0.0;
  TimeFrames(state, engine, [&] {
    t += 1.0 / 60.0;
    player.transform.SetPosition(OnGround(ground, 8.0f * std::cos(0.1f * t), 8.0f * std::sin(0.1f * t)));
  });
}

constexpr int kSquadSize = 10;
constexpr int kSquadsAcross = 4;
constexpr float kSquadSpacing = kSize / kSquadsAcross; // the squads stand far enough apart not to meet

void FrameOfSquads(benchmark::State& state) {
  engine::EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  options.seed = 5;
  engine::Engine engine(options);
  const engine::Terrain& ground = MakeTerrain();
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> players;
  std::vector<glm::vec2> centres;
  for (int squad = 0; squad * kSquadSize < count; ++squad) {
    const glm::vec2 centre((static_cast<float>(squad % kSquadsAcross) - 1.5f) * kSquadSpacing,
                           (static_cast<float>(squad / kSquadsAcross) - 1.5f) * kSquadSpacing);
    engine::GameObject& player = MakePlayer("Player " + std::to_string(squad));
    player.transform.SetPosition(OnGround(ground, centre.x, centre.y));
    players.push_back(&player);
    centres.push_back(centre);
    for (int i = 0; i < kSquadSize && squad * kSquadSize + i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSquadSize);
      const float radius = 8.0f + 12.0f * static_cast<float>(i % 4) / 3.0f;
      MakeSoldier(squad * kSquadSize + i,
                  OnGround(ground, centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)))
          .SetTarget(&player);
    }
  }
  // Each player walks a slow circle round its squad's middle.
  double t = 0.0;
  TimeFrames(state, engine, [&] {
    t += 1.0 / 60.0;
    for (std::size_t i = 0; i < players.size(); ++i) {
      players[i]->transform.SetPosition(
          OnGround(ground, centres[i].x + 4.0f * std::cos(0.1f * t), centres[i].y + 4.0f * std::sin(0.1f * t)));
    }
  });
}

// Twice the soldiers should cost about twice the frame: the median frame of each size
// is the figure (scripts/bench prints the growth per doubling).
BENCHMARK(FrameOfSoldiers)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfSquads)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

} // namespace
