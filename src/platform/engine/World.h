#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ListLookup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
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

// Finding objects in the scenes (the active scene, then the kept objects).
//
// Inactive objects: the scene-wide lookups below (by type, exact name, tag or absolute
// path) see active objects only, unless asked for Search::IncludeInactive. A relative
// path from an object you hold (GameObject::FindByPath), a reference in scene data and
// the lookups in authored lists by part of a name (ListLookup.h) see inactive objects
// too: they name what was authored, and authored lists and references often point at
// hidden panels.
//
// Destroyed objects: never found by any lookup, from the moment they are destroyed.
//
// Order: hierarchy order (depth-first, parents before children, active scene first);
// the first match wins.

// The first component of type T, in hierarchy order.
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

// Objects with exactly this tag, in hierarchy order.
GameObject* FindWithTag(std::string_view tag, Search search = Search::ActiveOnly);
std::vector<GameObject*> FindObjectsWithTag(std::string_view tag, Search search = Search::ActiveOnly);

// The first object whose name is exactly `name` (never a part of it).
GameObject* FindByExactName(std::string_view name, Search search = Search::ActiveOnly);

// The object an absolute path names from the scene roots ("/Canvas/Panel"; see
// ObjectPath.h). The path goes through inactive objects; with ActiveOnly the object
// it ends at must be active in the hierarchy. A relative path names nothing here: walk
// it from an object with GameObject::FindByPath.
GameObject* FindByPath(std::string_view absolutePath, Search search = Search::ActiveOnly);

} // namespace engine
