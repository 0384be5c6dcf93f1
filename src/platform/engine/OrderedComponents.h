#pragma once

#include "platform/engine/ComponentCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyChange.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// The components of type T in one scene, in hierarchy order, inactive ones included
// (destroyed ones until they are freed). It follows the scene's changes in place: a
// tree that comes in at the end of the order is appended, as is a component added to
// the last object; freed components are dropped. A change it cannot follow in place
// (an object moved, reordered or given a component in the middle of the order) marks
// the list for a walk of the scene the next time it is asked for, and only if the
// change touches a T. Between two requests the list only ever grows at its end, so a
// pass over the first n entries is not disturbed by what happens during it.
template <class T> class OrderedComponents {
public:
  // The list for `scene`, walked afresh first if a change could not be followed.
  const std::vector<T*>& Get(const Scene& scene) {
    if (stale) {
      Rebuild(scene);
    }
    return items;
  }

  void Follow(const HierarchyChange& change) {
    if (stale) {
      return; // the next request walks the scene anyway
    }
    switch (change.kind) {
    case HierarchyChangeKind::TreeAdded:
      if (IsLastInOrder(*change.object, change.scene)) {
        const std::size_t before = items.size();
        Collect(*change.object, items);
        revision += items.size() != before ? 1 : 0;
      } else if (Holds(*change.object)) {
        stale = true;
      }
      break;
    case HierarchyChangeKind::TreeMoving:
    case HierarchyChangeKind::OrderChanged:
      if (Holds(*change.object)) {
        stale = true;
      }
      break;
    case HierarchyChangeKind::ComponentAdded:
      if (T* added = As(change.component)) {
        const GameObject& owner = added->Owner();
        if (owner.Children().empty() && IsLastInOrder(owner, change.scene)) {
          items.push_back(added);
          ++revision;
        } else {
          stale = true;
        }
      }
      break;
    case HierarchyChangeKind::Removing: {
      const auto gone =
          std::remove_if(items.begin(), items.end(), [](const T* c) { return Lifecycle::IsBeingFreed(*c); });
      if (gone != items.end()) {
        items.erase(gone, items.end());
        ++revision;
        ++reorders;
      }
      break;
    }
    case HierarchyChangeKind::Reparented:
      break; // the move itself came as TreeMoving and TreeAdded
    }
  }

  // Forgets everything: the scene was replaced.
  void Reset() {
    items.clear();
    stale = true;
    ++revision;
    ++reorders;
  }

  // How often the list was made by walking its scene.
  std::uint64_t Rebuilds() const { return rebuilds; }
  // Changes whenever what Get returns changes (read it after Get).
  std::uint64_t Revision() const { return revision; }
  // Changes whenever what Get returns changes other than by growing at its end: while it
  // stays the same, a list taken earlier is still the start of the one Get returns.
  std::uint64_t Reorders() const { return reorders; }

private:
  static T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
      return c;
    } else {
      return ComponentCast<T>(c);
    }
  }

  static void Collect(GameObject& root, std::vector<T*>& into) {
    root.VisitTree(
        [&](GameObject& o) {
          for (const auto& c : o.Components()) {
            if (T* t = As(c.get())) {
              into.push_back(t);
            }
          }
        },
        Search::IncludeInactive);
  }

  // Whether the tree holds a T, i.e. whether its place in the order matters here.
  static bool Holds(GameObject& root) {
    bool found = false;
    root.VisitTree(
        [&](GameObject& o) {
          for (const auto& c : o.Components()) {
            found = found || As(c.get()) != nullptr;
          }
        },
        Search::IncludeInactive);
    return found;
  }

  // Nothing of the scene comes after this object's tree in hierarchy order.
  static bool IsLastInOrder(const GameObject& object, const Scene& scene) {
    const GameObject* o = &object;
    for (; o->Parent() != nullptr; o = o->Parent()) {
      if (o->Parent()->Children().back().get() != o) {
        return false;
      }
    }
    return !scene.Roots().empty() && scene.Roots().back().get() == o;
  }

  void Rebuild(const Scene& scene) {
    items.clear();
    for (const auto& root : scene.Roots()) {
      Collect(*root, items);
    }
    stale = false;
    ++rebuilds;
    ++revision;
    ++reorders;
  }

  std::vector<T*> items;
  bool stale = true;
  std::uint64_t rebuilds = 0;
  std::uint64_t revision = 0;
  std::uint64_t reorders = 0;
};

} // namespace engine
