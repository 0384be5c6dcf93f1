#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Scene;

// Whether a search looks at inactive objects too.
enum class Search { ActiveOnly, IncludeInactive };

// A node of a scene: a name, a tag, a layer, an active flag, a transform, an ordered
// list of components and an ordered list of children.
class GameObject final : public Object {
public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{*this};

  // Activity. An object is active in the hierarchy when it and all its parents are
  // active and it belongs to a scene.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Hierarchy.
  GameObject* Parent() const { return parent; }
  GameObject& Root();
  Scene* OwnerScene() const { return scene; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
  std::size_t ChildCount() const { return children.size(); }
  // The child at `index`; raises std::out_of_range beyond the list.
  GameObject& Child(std::size_t index) const { return *children.at(index); }
  // Moves this object under `newParent` (nullptr: to the root of its scene), last
  // among its siblings. With keepWorldPose the world position, rotation and scale stay.
  void SetParent(GameObject* newParent, bool keepWorldPose = true);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  bool IsChildOf(const GameObject& ancestor) const;
  // Adds a new child object (last) and returns it.
  GameObject& AddChild(std::string childName);
  // Takes ownership of a detached object as the last child.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child);
  // "/Root/Child/Leaf": the names from the scene root down.
  std::string Path() const;
  // The object a relative path names from here ("Panel/Button", "../Radio"), inactive
  // ones included, destroyed ones never (see ObjectPath.h); nullptr when there is none.
  GameObject* FindByPath(std::string_view relativePath) const;

  // Components.
  template <class T> T& AddComponent();
  Component& AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // This object and its descendants in hierarchy order.
  template <class T> T* GetComponentInChildren(Search search = Search::ActiveOnly) const;
  template <class T> std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const;
  template <class T> T* GetComponentInParent() const;

  // Visits this object and its descendants depth-first, parents before children.
  template <class F> void VisitTree(F&& visit, Search search = Search::IncludeInactive);

private:
  friend class Scene;
  friend class Component;
  friend class Lifecycle;
  friend class Engine;

  void SetSceneRecursive(Scene* s);
  // Every node of the tree, destroyed ones included (for the engine's own walks).
  template <class F> void VisitAllNodes(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children.size(); ++i) {
      children[i]->VisitAllNodes(visit);
    }
  }
  void RefreshActivity();
  std::unique_ptr<GameObject> DetachFromParent();

  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool pendingRemoval = false;
  GameObject* parent = nullptr;
  Scene* scene = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
};

} // namespace engine

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"

namespace engine {

template <class T> T& GameObject::AddComponent() {
  return static_cast<T&>(AddComponent(std::make_unique<T>()));
}

template <class T> T* GameObject::GetComponent() const {
  for (const auto& c : components) {
    if (!c->IsDestroyed()) {
      if (auto* t = ComponentCast<T>(c.get())) {
        return t;
      }
    }
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components) {
    if (!c->IsDestroyed()) {
      if (auto* t = ComponentCast<T>(c.get())) {
        found.push_back(t);
      }
    }
  }
  return found;
}

template <class F> void GameObject::VisitTree(F&& visit, Search search) {
  if (IsDestroyed() || (search == Search::ActiveOnly && !activeInHierarchy)) {
    return;
  }
  visit(*this);
  for (std::size_t i = 0; i < children.size(); ++i) {
    children[i]->VisitTree(visit, search);
  }
}

template <class T> T* GameObject::GetComponentInChildren(Search search) const {
  T* found = nullptr;
  const_cast<GameObject*>(this)->VisitTree(
      [&](GameObject& o) {
        if (found == nullptr) {
          found = o.GetComponent<T>();
        }
      },
      search);
  return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(Search search) const {
  std::vector<T*> found;
  const_cast<GameObject*>(this)->VisitTree(
      [&](GameObject& o) {
        for (T* t : o.GetComponents<T>()) {
          found.push_back(t);
        }
      },
      search);
  return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent) {
    if (T* t = o->GetComponent<T>()) {
      return t;
    }
  }
  return nullptr;
}

} // namespace engine

namespace engine {

template <class T> T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

} // namespace engine
