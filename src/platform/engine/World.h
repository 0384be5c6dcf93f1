#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What game code does to the world: make, copy, find and destroy objects.
namespace engine {

// A new object: a root of the active scene, or the last child of `parent`.
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

// A copy of a template, as a root of the active scene or under `parent`; its hooks run
// at once (creation, enable), its start hook before its first update.
GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
GameObject& Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

// Destroys now (references empty at once, removal at the end of the frame) or after
// `delay` game seconds. An empty or destroyed target is ignored.
void Destroy(GameObject* object, double delay = 0.0);
void Destroy(Component* component, double delay = 0.0);
template <class T> void Destroy(const Ref<T>& target, double delay = 0.0) {
  Destroy(target.Get(), delay);
}

void KeepAcrossScenes(GameObject& object);

// The first component of type T in the scenes, in hierarchy order.
template <class T> T* FindObjectOfType(Search search = Search::ActiveOnly) {
  T* found = nullptr;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        if (found == nullptr) {
          found = o.GetComponent<T>();
        }
      },
      search);
  return found;
}

template <class T> std::vector<T*> FindObjectsOfType(Search search = Search::ActiveOnly) {
  std::vector<T*> found;
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        for (T* c : o.GetComponents<T>()) {
          found.push_back(c);
        }
      },
      search);
  return found;
}

// Active objects with this tag, in hierarchy order.
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
// An active object by exact name, or by path from a scene root ("/Canvas/Panel").
GameObject* FindObject(std::string_view nameOrPath, Search search = Search::ActiveOnly);

namespace detail {
inline const std::string* NameOf(const GameObject* o) {
  return o != nullptr ? &o->name : nullptr;
}
template <class T>
requires std::is_base_of_v<Component, T>
const std::string* NameOf(const T* c) {
  return c != nullptr && !c->IsDestroyed() ? &c->Name() : nullptr;
}
template <class T> const std::string* NameOf(const Ref<T>& r) {
  return NameOf(r.Get());
}
template <class T> const std::string* NameOf(const std::unique_ptr<T>& p) {
  return NameOf(p.get());
}
} // namespace detail

// The name lookup used all over the game: the position of the first entry, in list
// order, whose name contains `text` (case-sensitive), or -1. Empty entries are passed
// over; an empty text matches the first entry that is there.
template <class List> int FindIndexByName(const List& list, std::string_view text) {
  int index = 0;
  for (const auto& entry : list) {
    const std::string* name = detail::NameOf(entry);
    if (name != nullptr && name->find(text) != std::string::npos) {
      return index;
    }
    ++index;
  }
  return -1;
}

// The entry itself, or an empty one.
template <class List>
auto FindByName(const List& list, std::string_view text) -> std::decay_t<decltype(*list.begin())> {
  const int index = FindIndexByName(list, text);
  if (index < 0) {
    return {};
  }
  auto it = list.begin();
  std::advance(it, index);
  return *it;
}

} // namespace engine
