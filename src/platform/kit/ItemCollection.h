#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/SceneEvent.h"
#include "platform/kit/ItemReference.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace kit {

class ItemManager;

// Items lying in the level (under a gun crate): collecting hands them to a soldier's
// item manager at once and, with `destroyAfterCollect`, removes the collection.
class ItemCollection : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ItemCollection>& d);

  std::vector<ItemReference> items;
  bool destroyAfterCollect = true;
  engine::SceneEvent onCollected; // with the collector's object

  // Collected by the soldier `collector` (its item manager, on it or above it); with
  // no collector, by the first item manager on an object tagged "Player".
  void Collect(engine::GameObject* collector);
  bool IsCollected() const { return collected; }

private:
  bool collected = false;
};

} // namespace kit
