#pragma once

#include <cstdint>

namespace engine {

class Component;
class GameObject;

// Runs the hooks that follow from changes of activity, and destroys objects: the
// rules in one place for GameObject, Component, Scene and Engine.
class Lifecycle {
public:
  // Brings every component of the tree in line with its activity: creation hook on
  // first activity, enable and disable hooks when that changes.
  static void Refresh(GameObject& root);
  static void Reconcile(Component& component);

  // Empties every reference to the object (and all below it) at once, stops their
  // routines and deferred calls; the disable and destroy hooks run and the memory is
  // freed at the end of the frame (RemoveDestroyed).
  static void Destroy(GameObject& object);
  static void Destroy(Component& component);
  // Frame stage 7: removes what was destroyed during the frame.
  static void RemoveDestroyed();
  // Whether the component is about to be freed by RemoveDestroyed (the caches that
  // hold it drop it when its scene reports HierarchyChangeKind::Removing).
  static bool IsBeingFreed(const Component& component);
  // Counts the times a component, of any engine, became enabled on an active object.
  static std::uint64_t LiveTurns();

private:
  static void RunRemovalHooks(Component& component);
};

} // namespace engine
