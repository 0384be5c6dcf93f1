/*
 * Owns the root objects of a scene and takes detached trees in. CreateObject and Adopt both end in
 * AdoptAll, which works in passes: attach and report the trees, settle their activity, then
 * refresh their lifecycle.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Lifecycle.h"

namespace engine {

Scene::~Scene() {
  roots.clear();
}

GameObject& Scene::CreateObject(std::string objectName) {
  return Adopt(std::make_unique<GameObject>(std::move(objectName)));
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  // Taken before the move; it stays valid because only the owning pointer moves, not the object.
  GameObject& added = *object;
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(std::move(object));
  AdoptAll(std::move(one));
  return added;
}

void Scene::AdoptAll(std::vector<std::unique_ptr<GameObject>> objects) {
  // The later passes walk this list rather than roots, so they touch only the new objects.
  std::vector<GameObject*> added;
  for (auto& o : objects) {
    o->parent = nullptr;
    o->SetSceneRecursive(this);
    o->transform.MarkChanged();
    added.push_back(o.get());
    roots.push_back(std::move(o));
    Report(HierarchyChangeKind::TreeAdded, added.back());
  }
  // All are in the scene before the first hook runs, so hooks can find each other.
  for (GameObject* o : added) {
    o->VisitAllNodes([](GameObject& node) { node.RefreshActivity(); });
  }
  for (GameObject* o : added) {
    Lifecycle::Refresh(*o);
  }
}

} // namespace engine
