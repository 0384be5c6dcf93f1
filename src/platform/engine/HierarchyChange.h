#pragma once

namespace engine {

class Component;
class GameObject;
class Scene;

// What changed in the shape of a scene: which objects it holds, in what order, under
// which parents, with which components. Each cache that depends on the shape (the
// engine's component order, the render lists, the physics world's bodies) follows the
// kinds it depends on, for the scene it belongs to, and ignores the others. Activity
// and poses are no change of shape.
enum class HierarchyChangeKind {
  TreeAdded,      // `object` and all below it came into the scene: created, adopted, moved in
  TreeMoving,     // `object` and all below it are about to move, out of the scene or within it
  Reparented,     // `object` hangs under another parent now (after its TreeAdded)
  ComponentAdded, // `component` was added to its object, last among its components
  OrderChanged,   // `object` took another place among its siblings
  Removing,       // the components the engine is about to free (Lifecycle::IsBeingFreed) go
};

struct HierarchyChange {
  HierarchyChangeKind kind;
  Scene& scene;
  GameObject* object = nullptr;
  Component* component = nullptr;
};

// Told of each change as it is made. A listener must not change the hierarchy itself.
class HierarchyListener {
public:
  virtual void OnHierarchyChanged(const HierarchyChange& change) = 0;

protected:
  ~HierarchyListener() = default;
};

} // namespace engine
