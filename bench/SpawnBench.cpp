// What one spawn costs in a populated scene: a frame in which a bullet, a hit effect or
// a loose body comes into being (and an older one goes), against the same frame with
// nothing spawned. The scene holds a few hundred crates with colliders and renderers,
// some of them on bodies, and a handful of objects kept across scenes; every frame asks
// for the camera and the renderers the way the window does. The base-2 cases do the same
// in the game's own mission. The counters say what the caches that follow the hierarchy
// did per frame: walks of a scene to list its components or renderers again, and
// colliders whose body was worked out again.
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

enum Spawn { kNothing, kBullet, kHitEffect, kLooseBody };
const char* const kSpawnNames[] = {"nothing", "bullet", "hit effect", "loose body"};

// Game seconds a spawned effect or body stays before it is destroyed (bullets end themselves).
constexpr double kEffectLifetime = 0.25;

std::shared_ptr<engine::Template> HitEffect() {
  return std::make_shared<engine::Template>("bench/hit_effect.json", engine::Json::parse(R"({
    "name": "HitEffect",
    "components": [
      { "type": "ParticleSystem", "duration": 0.2, "loop": false, "burst": 12, "rate": 0, "startLifetime": 0.2 }
    ],
    "children": [
      { "name": "Flash", "components": [ { "type": "MeshRenderer", "mesh": "sphere", "size": [0.1, 0.1, 0.1] } ] }
    ]
  })"));
}

std::shared_ptr<engine::Template> LooseBody() {
  return std::make_shared<engine::Template>("bench/loose_body.json", engine::Json::parse(R"({
    "name": "Shell",
    "components": [
      { "type": "BoxCollider", "size": [0.05, 0.05, 0.1] },
      { "type": "Rigidbody", "mass": 0.1 },
      { "type": "MeshRenderer", "size": [0.05, 0.05, 0.1] }
    ]
  })"));
}

// Spawns one of `kind` at `at`, flying or falling away from it.
void SpawnOne(Spawn kind, engine::AssetStore& assets, const glm::vec3& at) {
  static std::shared_ptr<engine::Template> hitEffect = HitEffect();
  static std::shared_ptr<engine::Template> looseBody = LooseBody();
  const glm::quat up = glm::angleAxis(-1.2f, glm::vec3(1.0f, 0.0f, 0.0f));
  switch (kind) {
  case kNothing:
    return;
  case kBullet: {
    const auto bullet = assets.Load<engine::Template>("templates/projectiles/player_bullet.json");
    engine::GameObject& flying = engine::Instantiate(*bullet, at, up);
    flying.GetComponent<kit::Projectile>()->Launch(kit::Damage{}, nullptr, 100.0f);
    return;
  }
  case kHitEffect:
    engine::Destroy(&engine::Instantiate(*hitEffect, at, up), kEffectLifetime);
    return;
  case kLooseBody:
    engine::Destroy(&engine::Instantiate(*looseBody, at, up), kEffectLifetime);
    return;
  }
}

// What the caches that follow the hierarchy have done so far: walks of a scene to list
// its components or its renderers again, and colliders whose body was worked out again.
struct CacheWork {
  double componentWalks = 0, renderWalks = 0, attachments = 0;
  static CacheWork Now(engine::Engine& engine) {
    engine::RenderWorld& render = engine.Service<engine::RenderWorld>();
    engine::Scene& scene = engine.ActiveScene();
    engine::Scene& kept = engine.PersistentScene();
    return CacheWork{static_cast<double>(engine.ComponentListRebuilds(scene) + engine.ComponentListRebuilds(kept)),
                     static_cast<double>(render.ListRebuilds(scene) + render.ListRebuilds(kept)),
                     static_cast<double>(engine.Service<physics::PhysicsWorld>().AttachmentsResolved())};
  }
  // Per frame, since `before`.
  void Report(benchmark::State& state, const CacheWork& before) const {
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["component_walks"] = benchmark::Counter(componentWalks - before.componentWalks, perFrame);
    state.counters["render_walks"] = benchmark::Counter(renderWalks - before.renderWalks, perFrame);
    state.counters["attachments"] = benchmark::Counter(attachments - before.attachments, perFrame);
  }
};

// What the window asks of the scene every frame it draws.
void AskLikeTheWindow() {
  engine::RenderWorld& world = engine::RenderWorld::Current();
  benchmark::DoNotOptimize(world.CamerasInDrawOrder());
  benchmark::DoNotOptimize(world.LiveRenderers());
  benchmark::DoNotOptimize(world.LiveLights());
}

struct Crowd {
  explicit Crowd(int crates) {
    engine::EngineOptions options;
    options.contentRoot = COMMANDO_CONTENT_DIR;
    engine = std::make_unique<engine::Engine>(options);
    engine::GameObject& camera = engine::CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.transform.SetPosition({0.0f, 10.0f, -30.0f});
    engine::GameObject& yard = engine::CreateObject("Yard");
    for (int i = 0; i < crates; ++i) {
      engine::GameObject& crate = engine::CreateObject("Crate " + std::to_string(i), &yard);
      crate.transform.SetPosition({static_cast<float>(i % 20) * 2.0f, 0.5f, static_cast<float>(i / 20) * 2.0f});
      crate.AddComponent<physics::BoxCollider>();
      crate.AddComponent<engine::MeshRenderer>();
      if (i % 10 == 0) {
        crate.AddComponent<physics::Rigidbody>().isKinematic = true;
        engine::GameObject& lid = engine::CreateObject("Lid", &crate);
        lid.transform.SetLocalPosition({0.0f, 0.55f, 0.0f});
        lid.AddComponent<physics::BoxCollider>().size = {1.0f, 0.1f, 1.0f};
        lid.AddComponent<engine::MeshRenderer>().size = {1.0f, 0.1f, 1.0f};
      }
      if (i % 25 == 0) {
        crate.AddComponent<engine::ParticleSystem>();
      }
    }
    for (int i = 0; i < 20; ++i) {
      engine::GameObject& kept = engine::CreateObject("Kept " + std::to_string(i));
      kept.AddComponent<engine::MeshRenderer>();
      kept.AddComponent<physics::BoxCollider>();
      kept.transform.SetPosition({-10.0f, 0.5f, static_cast<float>(i) * 2.0f});
      engine::KeepAcrossScenes(kept);
    }
    engine->Run(10);
  }
  std::unique_ptr<engine::Engine> engine;
};

// A frame of the crowd in which one `kind` is spawned.
void BM_SpawnInCrowd(benchmark::State& state) {
  const auto kind = static_cast<Spawn>(state.range(0));
  Crowd crowd(static_cast<int>(state.range(1)));
  state.SetLabel(kSpawnNames[kind]);
  int frame = 0;
  AskLikeTheWindow(); // the lists are made once before the count starts
  const CacheWork before = CacheWork::Now(*crowd.engine);
  for (auto _ : state) {
    const float x = static_cast<float>(frame++ % 40);
    SpawnOne(kind, crowd.engine->assets, {x, 1.0f, -5.0f});
    crowd.engine->Step();
    AskLikeTheWindow();
  }
  CacheWork::Now(*crowd.engine).Report(state, before);
}
BENCHMARK(BM_SpawnInCrowd)
    ->ArgsProduct({{kNothing, kBullet, kHitEffect, kLooseBody}, {300}})
    ->Unit(benchmark::kMicrosecond);

struct Mission {
  Mission() {
    engine::Screen::SetSize(1280, 720);
    engine::UsePrefs(prefs.get());
    prefs->SetInt("CurrentBase", 2);
    prefs->SetString("PlayerCharacter", "Male1");
    prefs->SetString("GunSelected_1", "AK47");
    prefs->SetString("GunSelected_2", "COLT");
    engine::EngineOptions options;
    options.contentRoot = COMMANDO_CONTENT_DIR;
    engine = std::make_unique<engine::Engine>(options);
    engine->scenes.ReadBuildList();
    engine->scenes.LoadNow(5);
    engine->Run(90);
    engine::GameObject& soldier = *game::GameManager::Instance->character;
    soldier.GetComponent<kit::HealthController>()->isImmortal = true;
    engine->Run(30);
  }
  ~Mission() {
    engine.reset();
    engine::UsePrefs(nullptr);
  }
  std::unique_ptr<engine::PrefStore> prefs = engine::PrefStore::InMemory();
  std::unique_ptr<engine::Engine> engine;
};

// A frame of base 2, the soldier at the start, in which one `kind` is spawned beside him.
void BM_SpawnAtBaseTwo(benchmark::State& state) {
  const auto kind = static_cast<Spawn>(state.range(0));
  Mission mission;
  state.SetLabel(kSpawnNames[kind]);
  const glm::vec3 at = game::GameManager::Instance->character->transform.Position() + glm::vec3(0.0f, 1.5f, 0.0f);
  AskLikeTheWindow(); // the lists are made once before the count starts
  const CacheWork before = CacheWork::Now(*mission.engine);
  for (auto _ : state) {
    SpawnOne(kind, mission.engine->assets, at);
    mission.engine->Step();
    AskLikeTheWindow();
  }
  CacheWork::Now(*mission.engine).Report(state, before);
}
BENCHMARK(BM_SpawnAtBaseTwo)->DenseRange(kNothing, kLooseBody)->Unit(benchmark::kMicrosecond);

} // namespace
