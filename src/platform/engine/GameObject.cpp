/*
 * Maintains the object tree of a scene. Each attached object is owned by its parent's list of
 * children or, at the top, by the scene's roots, while the parent and scene pointers only refer
 * back. Changes to the tree rewire ownership and these pointers first, then report to the scene,
 * and leave activity and hooks to Lifecycle at the end. A detached object has neither parent nor
 * scene and belongs to whoever holds its unique_ptr.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

// Clearing by hand sets the order: children first, then components, with the other members still
// alive. Left to the language, members go in reverse order of declaration, which would destroy the
// components first.
GameObject::~GameObject() {
  // Children and components go with their object; nothing of theirs runs any more.
  children.clear();
  components.clear();
}

// Reads the parent's stored flag instead of walking up, so a parent has to be refreshed before its
// children.
void GameObject::RefreshActivity() {
  activeInHierarchy =
      scene != nullptr && activeSelf && !pendingRemoval && (parent == nullptr || parent->activeInHierarchy);
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) {
    return;
  }
  activeSelf = active;
  // Only a live object in a scene goes through Lifecycle; otherwise just the flag is recomputed.
  if (scene != nullptr && !IsDestroyed()) {
    Lifecycle::Refresh(*this);
  } else {
    RefreshActivity();
  }
}

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->parent != nullptr) {
    o = o->parent;
  }
  return *o;
}

// Uses the walk that includes destroyed nodes, so none of them keeps a pointer to the former
// scene.
void GameObject::SetSceneRecursive(Scene* s) {
  VisitAllNodes([s](GameObject& o) { o.scene = s; });
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  // For a detached object this binds to its own children merely to give the reference a target;
  // the next check returns before it is used.
  auto& list = parent != nullptr ? parent->children : (scene != nullptr ? scene->roots : children);
  if (parent == nullptr && scene == nullptr) {
    return nullptr; // detached already: its owner holds it
  }
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken out before the erase, which would otherwise delete this object. The
      // scene pointer stays as it was, for the caller to update.
      std::unique_ptr<GameObject> self = std::move(*it);
      list.erase(it);
      parent = nullptr;
      return self;
    }
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent; o != nullptr; o = o->parent) {
    if (o == &ancestor) {
      return true;
    }
  }
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parent || newParent == this || IsDestroyed()) {
    return;
  }
  // Such a move would close a loop in the parent chain, and walks such as Root and Path would
  // never end.
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    throw std::invalid_argument("cannot move " + Path() + " under its own child " + newParent->Path());
  }
  if (parent == nullptr && scene == nullptr) {
    throw std::logic_error("a detached object is moved by AdoptChild or Scene::Adopt");
  }
  // The world pose has to be read while the old parent is still in place.
  const glm::vec3 position = transform.Position();
  const glm::quat rotation = transform.Rotation();
  const glm::vec3 scale = transform.LossyScale();
  Scene* targetScene = newParent != nullptr ? newParent->scene : scene;
  if (scene != nullptr) {
    scene->Report(HierarchyChangeKind::TreeMoving, this);
  }
  // Holds the only ownership between leaving the old list and joining the new one.
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (newParent != nullptr) {
    parent = newParent;
    newParent->children.push_back(std::move(self));
  } else {
    targetScene->roots.push_back(std::move(self));
  }
  SetSceneRecursive(targetScene);
  transform.MarkChanged();
  if (keepWorldPose) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // The local scale is the world scale divided by the parent's: world 2 under a parent of 4
    // gives 0.5. An axis where the parent's scale is 0 takes the world value, which avoids
    // dividing by zero.
    const glm::vec3 parentScale = parent != nullptr ? parent->transform.LossyScale() : glm::vec3(1.0f);
    transform.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                      parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                      parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
  }
  if (targetScene != nullptr) {
    targetScene->Report(HierarchyChangeKind::TreeAdded, this);
    targetScene->Report(HierarchyChangeKind::Reparented, this);
  }
  // Comes last, when the tree, scene pointers and pose are final.
  Lifecycle::Refresh(*this);
}

// A linear search of the siblings; the object needs a parent or a scene.
std::size_t GameObject::SiblingIndex() const {
  const auto& list = parent != nullptr ? parent->children : scene->roots;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) {
      return i;
    }
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (parent == nullptr && scene == nullptr) {
    return;
  }
  auto& list = parent != nullptr ? parent->children : scene->roots;
  const std::size_t from = SiblingIndex();
  // Clamped to the last place: with four siblings, 9 becomes 3. The index is the final position,
  // counted after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  index = std::min(index, list.size() - 1);
  if (from == index) {
    return;
  }
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  if (scene != nullptr) {
    scene->Report(HierarchyChangeKind::OrderChanged, this);
  }
}

GameObject& GameObject::AddChild(std::string childName) {
  return AdoptChild(std::make_unique<GameObject>(childName));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  // Taken before the pointer is moved into the list, after which `child` is null.
  GameObject& added = *child;
  child->parent = this;
  children.push_back(std::move(child));
  added.SetSceneRecursive(scene);
  added.transform.MarkChanged();
  if (scene != nullptr) {
    scene->Report(HierarchyChangeKind::TreeAdded, &added);
    Lifecycle::Refresh(added);
  }
  return added;
}

std::string GameObject::Path() const {
  std::string path;
  for (const GameObject* o = this; o != nullptr; o = o->parent) {
    // Climbs from the leaf, so each name goes in front. Siblings with equal names have equal
    // paths.
    path.insert(0, "/" + o->name);
  }
  return path;
}

GameObject* GameObject::FindByPath(std::string_view relativePath) const {
  return ResolveRelativePath(*this, relativePath);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  // Set before the report and Reconcile, so that code they reach can already use the component's
  // owner. Without a scene the component is only stored.
  added.owner = this;
  components.push_back(std::move(component));
  if (scene != nullptr) {
    scene->Report(HierarchyChangeKind::ComponentAdded, this, &added);
    if (!IsDestroyed()) {
      Lifecycle::Reconcile(added);
    }
  }
  return added;
}

} // namespace engine
