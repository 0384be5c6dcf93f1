// The headless game on its own content, as a maintainer runs it: a minute of play at a
// base once the mission is started (the film skipped at base 1, the briefing's start
// pressed), in simulated seconds per wall second; and the start, from nothing to the
// first frame of the gameplay scene, cold (a first start: nothing in the data directory,
// the navigation mesh loaded from those baked with the content) and warm (a second start).
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kGameplayScene = 5;
constexpr int kFramesPerSecond = 60;

struct Game {
  Game(int base, const std::filesystem::path& cacheDir) {
    engine::Screen::SetSize(1280, 720);
    engine::UsePrefs(prefs.get());
    prefs->SetInt("CurrentBase", base);
    prefs->SetString("PlayerCharacter", "Male1");
    prefs->SetString("GunSelected_1", "AK47");
    prefs->SetString("GunSelected_2", "COLT");
    prefs->SetInt("CameraSwipe", 50);
    prefs->SetInt("AimSwipe", 50);
    engine::EngineOptions options;
    options.contentRoot = COMMANDO_CONTENT_DIR;
    options.frameDuration = 1.0 / kFramesPerSecond;
    options.seed = 7;
    options.cacheDir = cacheDir;
    engine = std::make_unique<engine::Engine>(options);
    engine->scenes.ReadBuildList();
  }
  ~Game() {
    engine.reset();
    engine::UsePrefs(nullptr);
  }
  void Press(const char* path) {
    engine::Engine::Use use(*engine);
    engine::GameObject* o = engine::FindByPath(path);
    engine::Button* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
      throw std::runtime_error(std::string("no button at ") + path);
    }
    button->Press();
    engine->Run(2);
  }
  // Loads the gameplay scene and starts the mission as a player would.
  void StartMission(int base) {
    engine->scenes.LoadNow(kGameplayScene);
    if (base == 1) {
      engine->Run(static_cast<std::uint64_t>(10.2 * kFramesPerSecond)); // the film's skip button comes up
      Press("/Canvas/OpeningVideo/Skip");
    } else {
      engine->Run(static_cast<std::uint64_t>(1.5 * kFramesPerSecond));
    }
    Press("/Canvas/Tactile/Start");
  }
  std::unique_ptr<engine::PrefStore> prefs = engine::PrefStore::InMemory();
  std::unique_ptr<engine::Engine> engine;
};

std::filesystem::path FreshFolder(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// A minute of game time with the mission running, the soldier standing where the
// mission put him while the base's enemies go about it.
void BM_HeadlessMinute(benchmark::State& state) {
  const int base = static_cast<int>(state.range(0));
  const auto cache = FreshFolder("commando-bench-nav");
  Game game(base, cache);
  double simulated = 0.0;
  double wall = 0.0;
  std::vector<double> frames; // ms
  for (auto _ : state) {
    state.PauseTiming();
    game.StartMission(base);
    state.ResumeTiming();
    for (int i = 0; i < 60 * kFramesPerSecond; ++i) {
      const auto start = std::chrono::steady_clock::now();
      game.engine->Step();
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      wall += took;
      frames.push_back(took * 1000.0);
    }
    simulated += 60.0;
  }
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.counters["p95_frame_ms"] = frames[frames.size() * 95 / 100];
  }
  std::filesystem::remove_all(cache);
}
// Bases 1 and 2, and base 10, the largest (30 enemies; on one core it is the phone's
// case, scripts/bench --phone).
BENCHMARK(BM_HeadlessMinute)->Arg(1)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// From a new engine to the end of the gameplay scene's first frame (in which the base,
// its soldier and its navigation mesh are made). Cold: the data directory is new; warm:
// it is the one the first start left.
void BM_StartToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  const auto cache = FreshFolder("commando-bench-start");
  if (warm) {
    Game first(2, cache);
    first.engine->scenes.LoadNow(kGameplayScene);
    first.engine->Step();
  }
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(cache);
      state.ResumeTiming();
    }
    Game game(2, cache);
    game.engine->scenes.LoadNow(kGameplayScene);
    game.engine->Step();
  }
  std::filesystem::remove_all(cache);
}
BENCHMARK(BM_StartToFirstFrame)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
