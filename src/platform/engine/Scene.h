#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyChange.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// One loaded scene: its root objects in order. The engine holds the active scene and
// a second one for the objects that survive scene changes.
class Scene {
public:
  Scene(Engine& engine, std::string name, int buildIndex)
      : engine(&engine), name(std::move(name)), buildIndex(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The engine that holds this scene: its clock, services and context.
  Engine& OwnerEngine() const { return *engine; }
  const std::string& Name() const { return name; }
  int BuildIndex() const { return buildIndex; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }

  // A new, empty root object (last among the roots).
  GameObject& CreateObject(std::string objectName);
  // Takes detached objects in as roots; their hooks run once all of them are in.
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  void AdoptAll(std::vector<std::unique_ptr<GameObject>> objects);

  // Visits every object of the scene in hierarchy order.
  template <class F> void Visit(F&& visit, Search search = Search::IncludeInactive) const {
    for (std::size_t i = 0; i < roots.size(); ++i) {
      roots[i]->VisitTree(visit, search);
    }
  }

  // Tells the scene's listener (its engine) of a change to its shape.
  void Report(HierarchyChangeKind kind, GameObject* object = nullptr, Component* component = nullptr) {
    if (listener != nullptr) {
      listener->OnHierarchyChanged(HierarchyChange{kind, *this, object, component});
    }
  }

private:
  friend class GameObject;
  friend class Engine;
  Engine* engine;
  std::string name;
  int buildIndex;
  std::vector<std::unique_ptr<GameObject>> roots;
  HierarchyListener* listener = nullptr;
};

} // namespace engine
