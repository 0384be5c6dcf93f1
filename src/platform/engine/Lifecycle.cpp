/*
 * Runs the hooks that follow from activity changes and destroys objects in two steps. Refresh
 * settles the flags of a whole tree, then Reconcile compares each component's created and live
 * flags with what its object's activity asks for. Destroy empties references, stops scheduled work
 * and queues the item in the engine's removals; RemoveDestroyed works off that queue, runs the
 * remaining hooks, reports to the scenes and frees the memory. Here OnDisable runs only for a live
 * component and OnDestroy only for a created one.
 */
#include "platform/engine/Lifecycle.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace engine {
namespace {
std::atomic<std::uint64_t> liveTurns{0};
}

std::uint64_t Lifecycle::LiveTurns() {
  return liveTurns.load(std::memory_order_relaxed);
}

void Lifecycle::Refresh(GameObject& root) {
  // Flags first, for the whole tree, so that hooks see a consistent hierarchy.
  std::vector<Ref<GameObject>> changed;
  root.VisitTree([&](GameObject& o) {
    o.RefreshActivity();
    changed.emplace_back(&o);
  });
  // Hooks may destroy objects or components of this tree, so both are held by Ref and an emptied
  // one is passed over.
  for (auto& ref : changed) {
    GameObject* o = ref.Get();
    if (o == nullptr) {
      continue;
    }
    // A copy, because a hook that adds a component would disturb a loop over the object's own
    // list.
    std::vector<Ref<Component>> components;
    for (const auto& c : o->Components()) {
      components.emplace_back(c.get());
    }
    for (auto& c : components) {
      if (Component* component = c.Get()) {
        Reconcile(*component);
      }
    }
  }
}

void Lifecycle::Reconcile(Component& c) {
  if (c.IsDestroyed()) {
    return;
  }
  GameObject& o = *c.owner;
  if (o.ActiveInHierarchy() && !c.created) {
    // Set before the hook, so that a Reconcile reached from inside OnCreate does not run it again.
    c.created = true;
    GuardedStartUp(&c, "OnCreate", [&] { c.OnCreate(); });
    if (c.IsDestroyed()) {
      return;
    }
  }
  // Worked out after OnCreate, which may have switched the object or component off; OnEnable is
  // then not run.
  const bool want = o.ActiveInHierarchy() && c.enabled && c.created;
  if (want && !c.live) {
    c.live = true;
    liveTurns.fetch_add(1, std::memory_order_relaxed);
    Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!want && c.live) {
    c.live = false;
    Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Lifecycle::Destroy(GameObject& object) {
  if (object.IsDestroyed()) {
    return;
  }
  // The object's own engine, which need not be the current one between frames.
  Engine& engine = object.OwnerScene() != nullptr ? object.OwnerScene()->OwnerEngine() : Engine::Current();
  object.VisitTree([&](GameObject& o) {
    for (const auto& c : o.Components()) {
      if (!c->IsDestroyed()) {
        engine.scheduler.StopOwnedBy(c.get());
        engine.scheduler.CancelOwnedBy(c.get());
        c->EmptyReferences();
      }
    }
  });
  // References go empty only after the walk above, which visits by activity flags.
  std::vector<GameObject*> tree;
  object.VisitTree([&](GameObject& o) { tree.push_back(&o); });
  for (GameObject* o : tree) {
    o->EmptyReferences();
  }
  // Only the root is flagged and queued; RemoveDestroyed flags the components below it just before
  // the report.
  object.pendingRemoval = true;
  engine.removals.push_back(&object);
}

void Lifecycle::Destroy(Component& component) {
  if (component.IsDestroyed()) {
    return;
  }
  Engine& engine = component.GetEngine();
  engine.scheduler.StopOwnedBy(&component);
  engine.scheduler.CancelOwnedBy(&component);
  component.EmptyReferences();
  component.pendingRemoval = true;
  engine.removals.push_back(&component);
}

// Each flag is cleared before its hook, so a second call for the same component runs neither
// again. A component created but not live gets OnDestroy alone.
void Lifecycle::RunRemovalHooks(Component& c) {
  if (c.live) {
    c.live = false;
    Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.created) {
    c.created = false;
    Guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  // Whatever the hooks started ends with the component.
  Engine::Current().scheduler.StopOwnedBy(&c);
  Engine::Current().scheduler.CancelOwnedBy(&c);
}

bool Lifecycle::IsBeingFreed(const Component& component) {
  return component.pendingRemoval;
}

void Lifecycle::RemoveDestroyed() {
  Engine& engine = Engine::Current();
  // Taken out of their scenes one by one, as the hooks run; freed together at the end,
  // once every cache that holds them has let them go.
  std::vector<std::unique_ptr<Object>> freed;
  // Hooks may destroy more; the list grows while it is worked off.
  for (std::size_t i = 0; i < engine.removals.size(); ++i) {
    // Read by index, since a hook that destroys something appends to this vector and may move its
    // storage.
    Object* item = engine.removals[i];
    if (auto* object = dynamic_cast<GameObject*>(item)) {
      std::vector<GameObject*> tree;
      object->VisitAllNodes([&](GameObject& o) { tree.push_back(&o); });
      for (GameObject* o : tree) {
        for (std::size_t k = 0; k < o->components.size(); ++k) {
          RunRemovalHooks(*o->components[k]);
        }
      }
      if (std::unique_ptr<GameObject> owned = object->DetachFromParent()) {
        freed.push_back(std::move(owned));
      }
    } else if (auto* component = dynamic_cast<Component*>(item)) {
      RunRemovalHooks(*component);
      auto& list = component->owner->components;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
          freed.push_back(std::move(*it));
          list.erase(it);
          break;
        }
      }
    }
  }
  engine.removals.clear();
  std::vector<Scene*> scenes;
  // Flags every component about to go, including those inside queued trees, and collects each
  // scene once: ten components of one scene give one report.
  const auto freeing = [&](Component& c) {
    c.pendingRemoval = true;
    Scene* scene = c.owner->scene;
    if (scene != nullptr && std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
      scenes.push_back(scene);
    }
  };
  for (const auto& item : freed) {
    if (auto* object = dynamic_cast<GameObject*>(item.get())) {
      object->VisitAllNodes([&](GameObject& o) {
        for (const auto& c : o.components) {
          freeing(*c);
        }
      });
    } else {
      freeing(static_cast<Component&>(*item));
    }
  }
  // Comes after all flags are set and before the memory goes, so listeners can ask IsBeingFreed
  // about components that still exist.
  for (Scene* scene : scenes) {
    scene->Report(HierarchyChangeKind::Removing);
  }
  freed.clear();
}

} // namespace engine
