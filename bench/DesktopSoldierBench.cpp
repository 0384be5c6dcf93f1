// Soldiers in the window: a crowd of soldiers in view, drawn as the box figures of the
// skeleton (shapes only, no animation: the look before the models) or as the skinned
// models running and aiming (the pose worked out from two layers of clips each frame,
// the joints on the CPU, the skin on the GPU). Run under Xvfb (scripts/bench does).
// The headless one measures the CPU side alone: the clips posing the bones and the
// joint matrices of every soldier, per frame.
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Window.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/SkeletonPose.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/ModelRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr int kSoldiers = 24;

// Six rows of four in front of the camera; with `models` each runs and aims.
void BuildCrowd(bool models) {
  GameObject& camera = CreateObject("Camera");
  camera.tag = "MainCamera";
  camera.transform.SetLocalPosition({0, 3, -9});
  camera.transform.SetLocalEulerAngles({12, 0, 0});
  camera.AddComponent<Camera>();
  GameObject& sun = CreateObject("Sun");
  sun.transform.SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<Light>();
  AssetStore& assets = Engine::Current().assets;
  const auto skeleton = assets.Load<Template>("templates/kit/skeleton.json");
  for (int i = 0; i < kSoldiers; ++i) {
    GameObject& soldier = CreateObject("Soldier " + std::to_string(i));
    soldier.transform.SetLocalPosition(
        {static_cast<float>(i % 4) * 1.6f - 2.4f, 0.0f, static_cast<float>(i / 4) * 1.8f});
    GameObject& bones = Instantiate(*skeleton, &soldier);
    if (!models) {
      continue;
    }
    auto& animator = soldier.AddComponent<Animator>();
    animator.controller =
        Asset<AnimatorController>("animators/soldier.json", assets.Load<AnimatorController>("animators/soldier.json"));
    auto& model = soldier.AddComponent<ModelRenderer>();
    model.model = Asset<GltfModel>("models/soldier_male1.gltf", assets.Load<GltfModel>("models/soldier_male1.gltf"));
    model.skeleton = &bones;
    soldier.AddComponent<SkeletonPose>();
    animator.SetBool("idle", false);
    animator.SetBool("run", true);
    animator.SetBool("upperNone", false);
    animator.SetBool("aim", true);
  }
}

void BM_SoldiersInTheWindow(benchmark::State& state) {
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
  options.contentRoot = COMMANDO_CONTENT_DIR;
  Engine engine(options);
  BuildCrowd(state.range(0) != 0);
  desktop::SceneRenderer scene(*window);
  engine.AddSystem(scene);
  engine.Step();
  window->SwapBuffers();
  for (auto _ : state) {
    engine.Step();
    window->SwapBuffers();
  }
  engine.RemoveSystem(scene);
  state.SetLabel(state.range(0) != 0 ? "skinned models, running and aiming" : "box figures");
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SoldierPosesAndJoints(benchmark::State& state) {
  EngineOptions options;
  options.contentRoot = COMMANDO_CONTENT_DIR;
  Engine engine(options);
  BuildCrowd(true);
  engine.Step();
  std::vector<ModelRenderer*> models;
  std::vector<SkeletonPose*> poses;
  for (const auto& root : engine.ActiveScene().Roots()) {
    if (auto* m = root->GetComponent<ModelRenderer>()) {
      models.push_back(m);
      poses.push_back(root->GetComponent<SkeletonPose>());
    }
  }
  std::vector<glm::mat4> joints;
  for (auto _ : state) {
    for (std::size_t i = 0; i < models.size(); ++i) {
      poses[i]->Apply();
      models[i]->SkinMatrices(0, joints);
      benchmark::DoNotOptimize(joints.data());
    }
  }
  state.SetLabel(std::to_string(models.size()) + " soldiers a frame");
}

BENCHMARK(BM_SoldiersInTheWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoldierPosesAndJoints)->Unit(benchmark::kMicrosecond);

} // namespace
