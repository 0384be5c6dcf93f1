#include "platform/engine/Engine.h"

#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/Lifecycle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
thread_local Engine* current = nullptr;
}

Engine::Use::Use(Engine& engine) : previous(current) {
  current = &engine;
}

Engine::Use::~Use() {
  current = previous;
}

Engine::Engine(EngineOptions options)
    : context(EngineContext::OfThisThread()), assets(options.contentRoot), random(options.seed), options(options),
      active(std::make_unique<Scene>(*this, "", -1)),
      persistent(std::make_unique<Scene>(*this, "KeptAcrossScenes", -1)) {
  current = this;
  std::vector<ServiceInfo> registered = ServiceRegistry();
  std::stable_sort(registered.begin(), registered.end(),
                   [](const ServiceInfo& a, const ServiceInfo& b) { return a.order < b.order; });
  for (const ServiceInfo& info : registered) {
    services.emplace_back(info.type, info.create());
    systems.push_back(services.back().second.get());
  }
}

Engine::~Engine() {
  {
    // Destroy hooks, and the services as they go, may look at the engine.
    Use self(*this);
    TearDown(*active);
    TearDown(*persistent);
    systems.clear();
    services.clear();
  }
  if (current == this) {
    current = nullptr;
  }
}

Engine& Engine::Current() {
  if (current == nullptr) {
    throw std::logic_error("no engine is running");
  }
  return *current;
}

Engine* Engine::Find() {
  return current;
}

void Engine::TearDown(Scene& scene) {
  // Destroy hooks may make new objects; those go too.
  while (!scene.roots.empty()) {
    for (std::size_t i = 0; i < scene.roots.size(); ++i) {
      Lifecycle::Destroy(*scene.roots[i]);
    }
    Lifecycle::RemoveDestroyed();
  }
  componentsVersion = 0;
}

void Engine::ReplaceActiveScene(std::string name, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots) {
  TearDown(*active);
  for (FrameSystem* s : systems) {
    s->OnSceneUnloaded();
  }
  active = std::make_unique<Scene>(*this, std::move(name), buildIndex);
  components.clear();
  componentsVersion = 0;
  active->AdoptAll(std::move(roots));
  for (FrameSystem* s : systems) {
    s->OnSceneChanged();
  }
}

void Engine::KeepAcrossScenes(GameObject& object) {
  if (object.IsDestroyed() || object.scene == persistent.get()) {
    return;
  }
  GameObject& root = object;
  const glm::vec3 position = root.transform.Position();
  const glm::quat rotation = root.transform.Rotation();
  std::unique_ptr<GameObject> owned = root.DetachFromParent();
  if (!owned) {
    return;
  }
  persistent->roots.push_back(std::move(owned));
  root.SetSceneRecursive(persistent.get());
  root.transform.SetPosition(position);
  root.transform.SetRotation(rotation);
  GameObject::BumpHierarchyVersion();
  Lifecycle::Refresh(root);
}

void Engine::AddSystem(FrameSystem& system) {
  if (std::find(systems.begin(), systems.end(), &system) == systems.end()) {
    systems.push_back(&system);
  }
}

void Engine::RemoveSystem(FrameSystem& system) {
  systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

const std::vector<Component*>& Engine::Components() {
  if (componentsVersion != GameObject::HierarchyVersion()) {
    components.clear();
    VisitObjects(
        [&](GameObject& o) {
          for (const auto& c : o.Components()) {
            components.push_back(c.get());
          }
        },
        Search::IncludeInactive);
    componentsVersion = GameObject::HierarchyVersion();
  }
  return components;
}

template <class F> void Engine::ForLive(F&& hook, const char* what) {
  const std::vector<Component*>& list = Components();
  // The list stays as it is during the pass: components added now wait for the next.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c->IsDestroyed() && c->live && c->started) {
      Guarded(c, what, [&] { hook(*c); });
    }
  }
}

void Engine::RunFixedSteps() {
  clock.fixedAccumulator += clock.gameDelta;
  int steps = 0;
  while (clock.fixedAccumulator >= clock.fixedDelta * (1.0 - 1e-9)) {
    if (steps == clock.maxFixedStepsPerFrame) {
      clock.fixedAccumulator = 0.0; // too far behind: drop the rest rather than spiral
      break;
    }
    clock.fixedAccumulator -= clock.fixedDelta;
    clock.inFixedStep = true;
    for (FrameSystem* s : systems) {
      s->OnPhysicsStep(clock.fixedDelta);
    }
    ForLive([](Component& c) { c.OnFixedStep(); }, "OnFixedStep");
    for (FrameSystem* s : systems) {
      s->OnAfterFixedStep();
    }
    clock.inFixedStep = false;
    ++steps;
  }
  if (clock.fixedAccumulator < 0.0) {
    clock.fixedAccumulator = 0.0;
  }
}

void Engine::Step(double realDuration) {
  if (!(realDuration >= 0.0) || !std::isfinite(realDuration)) {
    realDuration = 0.0;
  }
  Use self(*this);
  clock.BeginFrame(realDuration);

  // 1. Input.
  for (FrameSystem* s : systems) {
    s->OnInput();
  }
  // 2. Fixed steps.
  RunFixedSteps();
  // 3. Start hooks, then updates.
  {
    const std::vector<Component*>& list = Components();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      if (!c->IsDestroyed() && c->live && !c->started) {
        c->started = true;
        Guarded(c, "OnStart", [c] { c->OnStart(); });
      }
    }
  }
  ForLive([](Component& c) { c.OnUpdate(); }, "OnUpdate");
  // 4. Routines, then deferred calls.
  scheduler.ResumeRoutines();
  scheduler.RunDeferredCalls();
  // 5. Late updates.
  ForLive([](Component& c) { c.OnLateUpdate(); }, "OnLateUpdate");
  // 6. Drawing.
  for (FrameSystem* s : systems) {
    s->OnRender();
  }
  // 7. End of frame.
  scheduler.ResumeAtEndOfFrame();
  Lifecycle::RemoveDestroyed();
  scenes.EndOfFrame();
}

void Engine::Run(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) {
    Step();
  }
}

} // namespace engine
