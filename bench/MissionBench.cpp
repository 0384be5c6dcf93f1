// The gameplay scene on the game's own content: building base 2 (scene, environment,
// level, soldier, guns and the navigation mesh of its first frame), and one frame of
// play once the enemies near the soldier have noticed him and are shooting.
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/kit/HealthController.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kGameplayScene = 5;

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
    options.frameDuration = 1.0 / 60.0;
    engine = std::make_unique<engine::Engine>(options);
    engine->scenes.ReadBuildList();
  }
  ~Mission() {
    engine.reset();
    engine::UsePrefs(nullptr);
  }
  std::unique_ptr<engine::PrefStore> prefs = engine::PrefStore::InMemory();
  std::unique_ptr<engine::Engine> engine;
};

// Loading the scene and running its first frame, in which the base is built.
void BM_BuildBaseTwo(benchmark::State& state) {
  Mission mission;
  for (auto _ : state) {
    mission.engine->scenes.LoadNow(kGameplayScene);
    mission.engine->Run(1);
  }
}
BENCHMARK(BM_BuildBaseTwo)->Unit(benchmark::kMillisecond);

// A frame of the fight at base 2, the soldier standing among the enemies.
void BM_BaseTwoFrame(benchmark::State& state) {
  Mission mission;
  mission.engine->scenes.LoadNow(kGameplayScene);
  mission.engine->Run(90);
  engine::GameObject& soldier = *game::GameManager::Instance->character;
  soldier.GetComponent<kit::HealthController>()->isImmortal = true;
  soldier.transform.SetPosition({-20.0f, 0.0f, -30.0f});
  mission.engine->Run(60);
  for (auto _ : state) {
    mission.engine->Run(1);
  }
}
BENCHMARK(BM_BaseTwoFrame)->Unit(benchmark::kMicrosecond);

} // namespace
