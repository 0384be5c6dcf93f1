#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/HierarchyChange.h"
#include "platform/engine/OrderedComponents.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace engine {

class FrameProfile;
enum class FramePart;

struct EngineOptions {
  std::filesystem::path contentRoot = "content";
  // Real duration of a frame when Step() is given none (headless runs).
  double frameDuration = 1.0 / 60.0;
  std::uint64_t seed = 0;
  // The machine's memory in MB as the program found it (the desktop layer asks the
  // system); 0 when nobody said. The device starts with it (SystemInfo).
  int systemMemoryMB = 0;
  // Where what is worked out from the content (navigation meshes) is kept between
  // runs, keyed by what it was worked out from; empty: nothing is kept.
  std::filesystem::path cacheDir;
};

// The running game: the frame loop, its clock, the routines, the scenes, the random
// source, the services (physics world, navigation, rendering lists, UI, touch layer,
// device) and its context (screen size, preference store). Nothing of it is shared with
// another engine: several can live in one process, each stepped on its own.
//
// A component reaches its engine through its object's scene (Component::GetEngine()).
// The facades (Time, Screen, Prefs(), Random::Game(), the find functions, X::Current())
// use the engine current on the calling thread: the one whose frame or teardown is
// running, else the one made current with Engine::Use, else the last one made on the
// thread.
//
// One frame, in order:
//  1 input events      2 fixed steps (physics, fixed-step hooks, contacts)
//  3 start hooks, then update hooks
//  4 routines resume, then deferred calls      5 late-update hooks
//  6 drawing           7 end-of-frame waits, destroyed objects removed, scene load
class Engine : private HierarchyListener {
public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine current on the calling thread; throws when there is none.
  static Engine& Current();
  static bool Exists() { return Find() != nullptr; }
  static Engine* Find();

  // Makes an engine current on the calling thread while it lives (set-up code between
  // frames, a test driving two engines); the one current before is current again after.
  class Use {
  public:
    explicit Use(Engine& engine);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

  private:
    Engine* previous;
  };

  void Step() { Step(options.frameDuration); }
  void Step(double realDuration);
  void Run(std::uint64_t frames);

  Scene& ActiveScene() { return *active; }
  Scene& PersistentScene() { return *persistent; }
  // Moves a root object (and all below it) out of the active scene so that it
  // survives scene changes.
  void KeepAcrossScenes(GameObject& object);
  // Replaces the active scene with a new one made of `roots` (their hooks run).
  void ReplaceActiveScene(std::string name, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots);

  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);

  // The engine's own instance of a registered service (see EngineService.h).
  template <class T> T& Service() {
    if (T* service = FindService<T>()) {
      return *service;
    }
    throw std::logic_error("no engine service of this type is registered");
  }
  // The same, or nullptr when it is not registered (or already gone with the engine).
  template <class T> T* FindService() {
    for (auto& [type, service] : services) {
      if (type == std::type_index(typeid(T))) {
        return static_cast<T*>(service.get());
      }
    }
    return nullptr;
  }

  // Visits every object of the active scene, then the kept ones, in hierarchy order.
  template <class F> void VisitObjects(F&& visit, Search search) const {
    active->Visit(visit, search);
    persistent->Visit(visit, search);
  }

  const EngineOptions& Options() const { return options; }

  // Times each part of every frame while set (nullptr: no timing, the default).
  void SetProfile(FrameProfile* profile) { this->profile = profile; }
  FrameProfile* Profile() const { return profile; }

  // Counts the moves of objects in the engine's scenes: each time an object's world
  // pose goes out of date (it or a parent moved, turned or was scaled, or a body was
  // told where to go). Caches of poses (the physics world's) that saw the same count
  // are up to date.
  std::uint64_t PoseChanges() const { return poseChanges; }
  void NotePoseChange() { ++poseChanges; }
  // The objects with a watched transform (Transform::Watch: those with colliders and
  // bodies) that moved since the list was last taken, each time one goes out of date;
  // an object is listed by its reference cell, which reads empty once it is destroyed.
  // A list grown past reason is dropped (a world that takes none, a long pause): the
  // count of drops says the taker must look at everything instead.
  void NoteMoved(const GameObject& object);
  void TakeMoved(std::vector<std::shared_ptr<Object*>>& into);
  std::uint64_t MovedDrops() const { return movedDrops; }

  EngineContext context; // starts from the context of the thread that makes the engine

  // How often the engine walked `scene` to list its components in hierarchy order;
  // every other change to the scene is followed in place.
  std::uint64_t ComponentListRebuilds(const Scene& scene) const { return ListOf(scene).Rebuilds(); }

  Clock clock;
  Scheduler scheduler{clock};
  AssetStore assets;
  Random random;
  SceneManager scenes{*this};
  std::vector<Object*> removals; // destroyed this frame, removed at its end

private:
  FrameProfile* profile = nullptr;
  std::uint64_t poseChanges = 0;
  std::vector<std::shared_ptr<Object*>> moved;
  std::uint64_t movedDrops = 0;
  // The passes of a frame over the components.
  enum Pass { kStartPass, kFixedStepPass, kUpdatePass, kLateUpdatePass, kPasses };
  // A pass's part of a scene's component list, in the list's order: those that may want
  // it, each with its place in the whole list. For the start pass, those enabled on an
  // active object and not started; for the others, those started whose type has the
  // hook. It grows with what is added at the end of the whole list, and is taken again
  // from the whole list when that changed otherwise or when what it is chosen by
  // changed (a component became enabled on an active object, or started).
  struct PassPart {
    std::vector<std::pair<Component*, std::size_t>> items;
    std::size_t seen = 0;           // how much of the whole list it has looked at
    std::uint64_t reorders = ~0ull; // the whole list's Reorders() then
    std::uint64_t turns = ~0ull;    // Lifecycle::LiveTurns() (start) or starts (others) then
  };
  // A scene's part of a pass as the pass starts, and its whole list: the pass covers the
  // first `count` of the part (`allCount` of the whole list) only.
  struct PassList {
    const std::vector<std::pair<Component*, std::size_t>>* list;
    std::size_t count;
    const std::vector<Component*>* all;
    std::size_t allCount;
  };
  std::array<PassList, 2> Components(Pass pass);
  void Refresh(PassPart& part, const OrderedComponents<Component>& all, const std::vector<Component*>& items,
               Pass pass);
  static bool Wants(const Component& c, Pass pass);
  static std::uint8_t IdleBit(Pass pass);
  // Drops from a pass's parts the components that no longer want it.
  void Prune(Pass pass);
  void StartComponents();
  std::uint64_t starts = 0; // components started so far
  OrderedComponents<Component>& ListOf(const Scene& scene) {
    return &scene == persistent.get() ? keptComponents : activeComponents;
  }
  const OrderedComponents<Component>& ListOf(const Scene& scene) const {
    return &scene == persistent.get() ? keptComponents : activeComponents;
  }
  void OnHierarchyChanged(const HierarchyChange& change) override;
  void RunFixedSteps();
  template <class F> void ForLive(Pass pass, F&& hook, const char* what);
  template <class F> void ForSystems(F&& stage, FramePart otherwise);
  // Runs `run`, its time counted to `part` while there is a profile.
  template <class F> void Timed(FramePart part, F&& run);
  FramePart PartOf(const Component& component) const;
  FramePart PartOf(const FrameSystem& system, FramePart otherwise) const;
  void TearDown(Scene& scene);

  EngineOptions options;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<FrameSystem*> systems;
  std::vector<std::pair<std::type_index, std::unique_ptr<FrameSystem>>> services;
  // The components of the active scene and of the kept one, in hierarchy order.
  OrderedComponents<Component> activeComponents;
  OrderedComponents<Component> keptComponents;
  std::array<PassPart, kPasses> activeParts;
  std::array<PassPart, kPasses> keptParts;
};

} // namespace engine
