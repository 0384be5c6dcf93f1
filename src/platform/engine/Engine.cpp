/*
 * Runs the game frame by frame: each Step makes the engine current on its thread, advances the
 * clock and takes systems, components and the scheduler through fixed stages. Scene changes arrive
 * through OnHierarchyChanged and keep one ordered component list per scene up to date. From those
 * lists each pass derives a smaller part with the components that want it, refreshed as the pass
 * begins and pruned after it. Destroyed objects stay in place until the end of the frame, so
 * passes check for them before calling a hook.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/Lifecycle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
thread_local Engine* current = nullptr;
}

// Uses nest like a stack: each one restores what it found, so they must end in the reverse order
// of their making.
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
  // Set before the services are created, so that their constructors can already find this engine.
  current = this;
  assets.SetKeptFolder(options.cacheDir);
  active->listener = this;
  persistent->listener = this;
  std::vector<ServiceInfo> registered = ServiceRegistry();
  // The sort is stable, so services with equal order keep their registry order. That order is also
  // the one in which systems run in every stage.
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
    // systems holds bare pointers into services, so it is emptied first.
    systems.clear();
    services.clear();
  }
  // Checked after Use has restored the previous engine, which may be this very one; the thread
  // must not keep its address.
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
    // An index with a fresh size check stays valid when a hook adds a root and the vector
    // reallocates.
    for (std::size_t i = 0; i < scene.roots.size(); ++i) {
      Lifecycle::Destroy(*scene.roots[i]);
    }
    Lifecycle::RemoveDestroyed();
  }
}

// The old scene is torn down while it is still the active one, and systems hear of the unload
// before it is replaced. The new scene gets its listener before it adopts the roots, so that what
// it reports reaches the component list, which has just been reset.
void Engine::ReplaceActiveScene(std::string name, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots) {
  TearDown(*active);
  for (FrameSystem* s : systems) {
    s->OnSceneUnloaded();
  }
  active = std::make_unique<Scene>(*this, std::move(name), buildIndex);
  active->listener = this;
  activeComponents.Reset();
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
  // The pose is read while the parent still applies and written back after the move, so the object
  // stays where it was.
  const glm::vec3 position = root.transform.Position();
  const glm::quat rotation = root.transform.Rotation();
  Scene* from = root.scene;
  const bool hadParent = root.parent != nullptr;
  if (from != nullptr) {
    from->Report(HierarchyChangeKind::TreeMoving, &root);
  }
  std::unique_ptr<GameObject> owned = root.DetachFromParent();
  if (!owned) {
    return;
  }
  persistent->roots.push_back(std::move(owned));
  root.SetSceneRecursive(persistent.get());
  root.transform.SetPosition(position);
  root.transform.SetRotation(rotation);
  persistent->Report(HierarchyChangeKind::TreeAdded, &root);
  if (hadParent) {
    persistent->Report(HierarchyChangeKind::Reparented, &root);
  }
  Lifecycle::Refresh(root);
}

// A system added twice is kept once. Only its address is stored, so the caller must remove it
// before it dies.
void Engine::AddSystem(FrameSystem& system) {
  if (std::find(systems.begin(), systems.end(), &system) == systems.end()) {
    systems.push_back(&system);
  }
}

void Engine::RemoveSystem(FrameSystem& system) {
  systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

void Engine::OnHierarchyChanged(const HierarchyChange& change) {
  // The list is updated before the systems are told, so they never see it lagging behind the
  // change.
  ListOf(change.scene).Follow(change);
  for (FrameSystem* s : systems) {
    s->OnHierarchyChanged(change);
  }
}

// Outside the start pass, live is deliberately not asked: a disabled component stays in the part
// and ForLive skips it, so switching it off and on needs no change to the part.
bool Engine::Wants(const Component& c, Pass pass) {
  return pass == kStartPass ? c.live && !c.started : c.started && (c.idleHooks & IdleBit(pass)) == 0;
}

std::uint8_t Engine::IdleBit(Pass pass) {
  switch (pass) {
  case kFixedStepPass:
    return Component::kIdleFixedStep;
  case kUpdatePass:
    return Component::kIdleUpdate;
  case kLateUpdatePass:
    return Component::kIdleLateUpdate;
  default:
    return 0;
  }
}

// Starts over when the whole list was reordered or shrank, or when the pass's counter moved;
// otherwise it looks only at the new tail. With seen at 10 and 12 items, just places 10 and 11 are
// examined. The starts counter goes up once per start pass that started something, not once per
// component.
void Engine::Refresh(PassPart& part, const OrderedComponents<Component>& all, const std::vector<Component*>& items,
                     Pass pass) {
  const std::uint64_t turns = pass == kStartPass ? Lifecycle::LiveTurns() : starts;
  if (all.Reorders() != part.reorders || turns != part.turns || part.seen > items.size()) {
    part.items.clear();
    part.seen = 0;
    part.reorders = all.Reorders();
    part.turns = turns;
  }
  for (; part.seen < items.size(); ++part.seen) {
    if (Wants(*items[part.seen], pass)) {
      part.items.emplace_back(items[part.seen], part.seen);
    }
  }
}

void Engine::Prune(Pass pass) {
  for (PassPart* part : {&activeParts[pass], &keptParts[pass]}) {
    // Erasing leaves seen as it is, because it counts places in the whole list and not entries in
    // the part.
    std::erase_if(part->items, [pass](const auto& entry) { return !Wants(*entry.first, pass); });
  }
}

std::array<Engine::PassList, 2> Engine::Components(Pass pass) {
  // Both are taken before the pass begins: what is added during it, in either scene,
  // waits for the next pass.
  const std::vector<Component*>& inActive = activeComponents.Get(*active);
  const std::vector<Component*>& kept = keptComponents.Get(*persistent);
  Refresh(activeParts[pass], activeComponents, inActive, pass);
  Refresh(keptParts[pass], keptComponents, kept, pass);
  return {PassList{&activeParts[pass].items, activeParts[pass].items.size(), &inActive, inActive.size()},
          PassList{&keptParts[pass].items, keptParts[pass].items.size(), &kept, kept.size()}};
}

void Engine::StartComponents() {
  bool startedAny = false;
  auto start = [&](Component* c) {
    if (!c->IsDestroyed() && c->live && !c->started) {
      // Marked before the hook runs, so that a second visit in the same pass cannot start it
      // again.
      c->started = true;
      startedAny = true;
      Timed(PartOf(*c), [c] { GuardedStartUp(c, "OnStart", [c] { c->OnStart(); }); });
    }
  };
  // A start hook that enables a component further on in the order has it started in the
  // same pass: from then on the pass goes over the whole lists.
  const std::uint64_t turns = Lifecycle::LiveTurns();
  // Example: the part holds places 2 and 7, and the hook at 2 enables the component at 4. The walk
  // then goes on through the whole list from 3, starting 4 and then 7. A component enabled at
  // place 1 waits for the next start pass. Once set, the flag also makes the kept scene use its
  // whole list.
  bool whole = false;
  for (const PassList& pass : Components(kStartPass)) {
    std::size_t from = 0;
    for (std::size_t k = 0; k < pass.count && !whole; ++k) {
      const auto [c, place] = (*pass.list)[k];
      start(c);
      if (Lifecycle::LiveTurns() != turns) {
        whole = true;
        from = place + 1;
      }
    }
    if (whole) {
      for (std::size_t i = from; i < pass.allCount; ++i) {
        start((*pass.all)[i]);
      }
    }
  }
  if (startedAny) {
    ++starts;
    Prune(kStartPass);
  }
}

template <class F> void Engine::Timed(FramePart part, F&& run) {
  if (profile == nullptr) {
    run();
    return;
  }
  const FrameProfile::Clock::time_point start = FrameProfile::Clock::now();
  run();
  profile->Add(part, FrameProfile::Clock::now() - start);
}

FramePart Engine::PartOf(const Component& component) const {
  return profile != nullptr ? profile->PartOf(component) : FramePart::Other;
}

FramePart Engine::PartOf(const FrameSystem& system, FramePart otherwise) const {
  return profile != nullptr ? profile->PartOf(system, otherwise) : otherwise;
}

template <class F> void Engine::ForSystems(F&& stage, FramePart otherwise) {
  // A stage must not add or remove systems, since this loop holds iterators into the vector.
  for (FrameSystem* s : systems) {
    Timed(PartOf(*s, otherwise), [&] { stage(*s); });
  }
}

template <class F> void Engine::ForLive(Pass which, F&& hook, const char* what) {
  // The lists only grow at their ends during the pass: components added now wait for the next.
  const std::uint8_t idle = IdleBit(which);
  // The base class hooks set an idle bit when called, so a component without the hook is called
  // once and then pruned. An override that calls the base version gets pruned too.
  bool foundIdle = false;
  for (const PassList& pass : Components(which)) {
    for (std::size_t i = 0; i < pass.count; ++i) {
      Component* c = (*pass.list)[i].first;
      if (!c->IsDestroyed() && c->live && c->started) {
        Timed(PartOf(*c), [&] { Guarded(c, what, [&] { hook(*c); }); });
        foundIdle = foundIdle || (c->idleHooks & idle) != 0;
      }
    }
  }
  // Pruning waits until both lists are done, because the pass is walking the vectors it erases
  // from.
  if (foundIdle) {
    Prune(which);
  }
}

// Time left over is carried to the next frame: with a fixedDelta of 0.02, a gameDelta of 0.05 runs
// two steps and keeps 0.01.
void Engine::RunFixedSteps() {
  clock.fixedAccumulator += clock.gameDelta;
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the sum a hair short. The subtraction
  // can then end just below zero, which is reset after the loop.
  while (clock.fixedAccumulator >= clock.fixedDelta * (1.0 - 1e-9)) {
    // With a limit of 5 and 8 steps due, 5 run and the time of the other 3 is lost.
    if (steps == clock.maxFixedStepsPerFrame) {
      clock.fixedAccumulator = 0.0; // too far behind: drop the rest rather than spiral
      break;
    }
    clock.fixedAccumulator -= clock.fixedDelta;
    clock.inFixedStep = true;
    ForSystems([this](FrameSystem& s) { s.OnPhysicsStep(clock.fixedDelta); }, FramePart::Other);
    ForLive(
        kFixedStepPass, [](Component& c) { c.OnFixedStep(); }, "OnFixedStep");
    ForSystems([](FrameSystem& s) { s.OnAfterFixedStep(); }, FramePart::Other);
    clock.inFixedStep = false;
    ++steps;
  }
  if (clock.fixedAccumulator < 0.0) {
    clock.fixedAccumulator = 0.0;
  }
}

void Engine::Step(double realDuration) {
  // Written as a negation so that NaN is caught as well. Such a frame still runs every stage, with
  // a duration of zero.
  if (!(realDuration >= 0.0) || !std::isfinite(realDuration)) {
    realDuration = 0.0;
  }
  Use self(*this);
  clock.BeginFrame(realDuration);
  if (profile != nullptr) {
    profile->BeginFrame();
  }

  // 1. Input.
  ForSystems([](FrameSystem& s) { s.OnInput(); }, FramePart::Other);
  // 2. Fixed steps.
  RunFixedSteps();
  // 3. Start hooks, then updates.
  StartComponents();
  ForLive(
      kUpdatePass, [](Component& c) { c.OnUpdate(); }, "OnUpdate");
  // 4. Routines, then deferred calls (the game's scripts, for the profile).
  Timed(FramePart::Scripts, [this] {
    scheduler.ResumeRoutines();
    scheduler.RunDeferredCalls();
  });
  // 5. Late updates.
  ForLive(
      kLateUpdatePass, [](Component& c) { c.OnLateUpdate(); }, "OnLateUpdate");
  // 6. Drawing.
  ForSystems([](FrameSystem& s) { s.OnRender(); }, FramePart::Rendering);
  // 7. End of frame.
  scheduler.ResumeAtEndOfFrame();
  // Removal and scene changes come last, when no pass is still walking the component lists.
  Lifecycle::RemoveDestroyed();
  scenes.EndOfFrame();
  if (profile != nullptr) {
    profile->EndFrame(clock.frame, clock.gameTime);
  }
}

void Engine::NoteMoved(const GameObject& object) {
  // Far more than the watched objects of any level move between two queries.
  constexpr std::size_t kMostMoved = 1 << 16;
  // At 65536 entries the list is emptied and restarts with the object at hand; the raised count
  // tells the taker that entries were lost.
  if (moved.size() >= kMostMoved) {
    moved.clear();
    ++movedDrops;
  }
  moved.push_back(object.Cell());
}

void Engine::TakeMoved(std::vector<std::shared_ptr<Object*>>& into) {
  into.clear();
  // Swapping hands over the list without copying and leaves the caller's emptied buffer to be
  // filled next.
  into.swap(moved);
}

void Engine::Run(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) {
    Step();
  }
}

} // namespace engine
