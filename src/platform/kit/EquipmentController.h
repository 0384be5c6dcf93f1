#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace kit {

class EquipArea;
class ItemDefinition;

// Which hand an equipment controller fills.
enum class Hand { Right = 0, Left = 1 };

// One hand of the inventory: the equip area whose equipped item it holds, the mounts
// the item's weapon is put on, and the touch-layer button that uses the item.
struct EquipmentController {
  engine::Ref<EquipArea> equipArea;
  Hand hand = Hand::Right;
  engine::Ref<engine::GameObject> defaultHandler;              // ItemDefinition::handler -1
  std::vector<engine::Ref<engine::GameObject>> customHandlers; // handler 0, 1, ...
  std::string useItemButton;                                   // "" for none

  // What the hand holds now (kept by the inventory, not authored).
  engine::Ref<ItemDefinition> heldItem;
  engine::Ref<engine::GameObject> heldObject;

  static void Describe(engine::StructDescription<EquipmentController>& d);
};

} // namespace kit
