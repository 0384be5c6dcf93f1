// The window's frame at each of the six quality levels, at the largest base (base 10:
// the most soldiers and buildings), the mission running, as the window runs it. Run
// under Xvfb (scripts/bench --raw Quality does): Mesa's software renderer pays for every
// pixel, so what a level costs shows plainly. With COMMANDO_QUALITY_SHOTS=DIR in the
// environment the last frame of each level is also saved as DIR/quality<level>.png, to
// see what each level looks like (with COMMANDO_BLOOM and COMMANDO_WEATHER, below, the
// player's switches too).
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/ui/Button.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

using namespace engine;

constexpr int kLargestBase = 10;

void Press(const char* path) {
  GameObject* o = FindByPath(path);
  Button* button = o != nullptr ? o->GetComponent<Button>() : nullptr;
  if (button != nullptr) {
    button->Press();
  }
}

// The processor time of the whole process (every thread, the software renderer's drawing
// threads too), in ms.
double ProcessorMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_QualityWindowFrame(benchmark::State& state) {
  desktop::WindowOptions w;
  w.vsync = false;
  std::string error;
  std::unique_ptr<desktop::Window> window(desktop::Window::Open(w, error));
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Screen::SetSize(window->Width(), window->Height());
  const int level = static_cast<int>(state.range(0));
  std::unique_ptr<PrefStore> prefs = PrefStore::InMemory();
  UsePrefs(prefs.get());
  prefs->SetInt("CurrentBase", kLargestBase);
  prefs->SetString("PlayerCharacter", "Male1");
  prefs->SetString("GunSelected_1", "AK47");
  prefs->SetString("GunSelected_2", "COLT");
  prefs->SetInt("QualityPreset", level);
  {
    EngineOptions options;
    options.contentRoot = COMMANDO_CONTENT_DIR;
    options.seed = 7;
    Engine engine(options);
    engine.scenes.ReadBuildList();
    desktop::SceneRenderer scene(*window);
    desktop::TextureCache textures;
    desktop::UiRenderer ui(*window, textures);
    engine.AddSystem(scene);
    engine.AddSystem(ui);
    engine.scenes.LoadNow(5);
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        engine.Step();
        window->SwapBuffers();
      }
    };
    {
      Engine::Use use(engine);
      frames(90);
      Press("/Canvas/Tactile/Start");
      frames(60);
      // After the scene's own start, which may apply a stored level of its own.
      QualitySettings::SetQualityLevel(level, true);
      // The player's switches, for a look at them: COMMANDO_BLOOM=1, COMMANDO_WEATHER=1 (rain) or 2 (dust).
      if (const char* bloom = std::getenv("COMMANDO_BLOOM")) {
        QualitySettings::SetBloom(std::string(bloom) == "1");
      }
      if (const char* weather = std::getenv("COMMANDO_WEATHER")) {
        QualitySettings::SetWeather(std::atoi(weather));
      }
      // What the anti-aliasing alone costs: COMMANDO_SAMPLES=0 turns it off at every level.
      if (const char* samples = std::getenv("COMMANDO_SAMPLES")) {
        QualitySettings::SetAntiAliasing(std::atoi(samples));
      }
      frames(10);
    }
    const double processorBefore = ProcessorMs();
    for (auto _ : state) {
      engine.Step();
      window->SwapBuffers();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (state.iterations() > 0) {
      state.counters["cpu_ms_per_frame"] = (ProcessorMs() - processorBefore) / static_cast<double>(state.iterations());
    }
    state.counters["draws"] = scene.DrawCalls();
    state.counters["samples"] = scene.Samples();
    state.counters["tufts"] = scene.GrassTufts();
    state.counters["pixel_lights"] = scene.PixelLights();
    state.counters["vertex_lights"] = scene.VertexLights();
    if (const char* folder = std::getenv("COMMANDO_QUALITY_SHOTS")) {
      std::string why;
      engine.Step(); // read back before it is shown
      desktop::SaveScreenshot(window->Width(), window->Height(),
                              std::string(folder) + "/quality" + std::to_string(level) + ".png", why);
    }
    engine.RemoveSystem(ui);
    engine.RemoveSystem(scene);
  }
  UsePrefs(nullptr);
}

BENCHMARK(BM_QualityWindowFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
