// Frame time in the window: 2 000 lit objects and a full UI canvas (panels, texts,
// sliders), drawn with the renderer the game uses; and a frame of the mission at each
// base with the process's resident memory. Run under Xvfb (scripts/bench
// does): Mesa's software renderer makes the figure a floor for real GPUs.
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace engine;

void BuildScene(int objects) {
  GameObject& camera = CreateObject("Camera");
  camera.tag = "MainCamera";
  camera.transform.SetLocalPosition({0, 20, -60});
  camera.transform.SetLocalEulerAngles({20, 0, 0});
  camera.AddComponent<Camera>();
  GameObject& sun = CreateObject("Sun");
  sun.transform.SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<Light>();
  const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder};
  for (int i = 0; i < objects; ++i) {
    GameObject& o = CreateObject("Prop");
    o.transform.SetLocalPosition({static_cast<float>(i % 50) * 2.5f - 60.0f, 0.5f, static_cast<float>(i / 50) * 2.5f});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = shapes[i % 4];
    r.SetSharedMaterial(std::make_shared<Material>("Prop"));
    r.GetMaterial().SetColor(Color(0.3f + 0.1f * (i % 7), 0.4f, 0.5f));
  }
  GameObject& canvas = CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int p = 0; p < 12; ++p) {
    GameObject& panel = canvas.AddChild("Panel");
    auto& rect = panel.AddComponent<UiRect>();
    rect.anchoredPosition = {static_cast<float>(p % 4) * 300.0f - 450.0f, static_cast<float>(p / 4) * 200.0f - 200.0f};
    rect.size = {280, 180};
    panel.AddComponent<Image>().color = Color(0, 0, 0, 0.5f);
    for (int t = 0; t < 4; ++t) {
      GameObject& label = panel.AddChild("Label");
      auto& lr = label.AddComponent<UiRect>();
      lr.anchoredPosition = {0.0f, 60.0f - 30.0f * t};
      lr.size = {260, 28};
      label.AddComponent<Text>().text = "Objective " + std::to_string(t + 1) + ": clear the base";
    }
    GameObject& slider = panel.AddChild("Slider");
    auto& sr = slider.AddComponent<UiRect>();
    sr.anchoredPosition = {0, -70};
    sr.size = {240, 16};
    slider.AddComponent<Image>().color = Color(0.3f, 0.3f, 0.3f);
    slider.AddComponent<Slider>();
  }
}

void BM_WindowFrame(benchmark::State& state) {
  desktop::WindowOptions w;
  w.vsync = false;
  std::string error;
  std::unique_ptr<desktop::Window> window(desktop::Window::Open(w, error));
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Screen::SetSize(window->Width(), window->Height());
  EngineOptions options;
  options.contentRoot = std::filesystem::temp_directory_path();
  Engine engine(options);
  BuildScene(static_cast<int>(state.range(0)));
  desktop::SceneRenderer scene(*window);
  desktop::TextureCache textures;
  desktop::UiRenderer ui(*window, textures);
  engine.AddSystem(scene);
  engine.AddSystem(ui);
  engine.Step();
  window->SwapBuffers();
  for (auto _ : state) {
    engine.Step();
    window->SwapBuffers();
  }
  engine.RemoveSystem(ui);
  engine.RemoveSystem(scene);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WindowFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A figure of the process's status in MB: "VmRSS:" the resident memory now, "VmHWM:" its
// peak so far.
double StatusMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) {
      return std::stod(line.substr(field.size())) / 1024.0;
    }
  }
  return 0.0;
}

// The processor time of the whole process (every thread, the software renderer's drawing
// threads too), in ms: on a busy machine the work a frame takes, where its wall time also
// counts the waits for a core.
double ProcessorMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Press(const char* path) {
  GameObject* o = FindByPath(path);
  Button* button = o != nullptr ? o->GetComponent<Button>() : nullptr;
  if (button != nullptr) {
    button->Press();
  }
}

// A frame of the game in the window at a base, the mission running (the film skipped
// at base 1, the briefing's start pressed), as the window runs it: a step of the game
// with its drawing, then the picture shown.
void BM_BaseWindowFrame(benchmark::State& state) {
  desktop::WindowOptions w;
  w.vsync = false;
  std::string error;
  std::unique_ptr<desktop::Window> window(desktop::Window::Open(w, error));
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Screen::SetSize(window->Width(), window->Height());
  const int base = static_cast<int>(state.range(0));
  std::unique_ptr<PrefStore> prefs = PrefStore::InMemory();
  UsePrefs(prefs.get());
  prefs->SetInt("CurrentBase", base);
  prefs->SetString("PlayerCharacter", "Male1");
  prefs->SetString("GunSelected_1", "AK47");
  prefs->SetString("GunSelected_2", "COLT");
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
      if (base == 1) {
        frames(612); // the film's skip button comes up after ten seconds
        Press("/Canvas/OpeningVideo/Skip");
        frames(2);
      } else {
        frames(90);
      }
      Press("/Canvas/Tactile/Start");
      frames(60);
    }
    std::vector<double> times;
    const double processorBefore = ProcessorMs();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      engine.Step();
      window->SwapBuffers();
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_MB"] = StatusMB("VmRSS:");
    state.counters["peak_rss_MB"] = StatusMB("VmHWM:");
    state.counters["scene_width"] = scene.SceneSize().x; // the picture the scene is drawn at
    state.counters["samples"] = scene.Samples();
    if (state.iterations() > 0) {
      state.counters["cpu_ms_per_frame"] = (ProcessorMs() - processorBefore) / static_cast<double>(state.iterations());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
      state.counters["median_frame_ms"] = times[times.size() / 2];
      state.counters["p95_frame_ms"] = times[times.size() * 95 / 100];
    }
    engine.RemoveSystem(ui);
    engine.RemoveSystem(scene);
  }
  UsePrefs(nullptr);
}

// Bases 1 and 2, and base 10, the largest (30 enemies): the phone's case when run on one
// core with one drawing thread (scripts/bench --phone).
BENCHMARK(BM_BaseWindowFrame)->Arg(1)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
