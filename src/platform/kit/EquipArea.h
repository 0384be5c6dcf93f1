#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"

#include <functional>
#include <vector>

namespace kit {

class ItemDefinition;

// A place in the inventory that stores items in slots and has at most one of them
// equipped: the guns of the soldier's right hand. The kit keeps the slots filled, in
// the order the items came in (an item is stored once); `equippedIndex` is the slot of
// the equipped item, -1 for none.
//
// Equipping and unequipping raise `onEquipItem` and `onUnequipItem` with the item's
// object as their value (scene data binds them with "dynamic": true), and then tell the
// listeners added by code. The inventory listens and puts the equipped item's weapon in
// the hand. Code that steps `equippedIndex` itself (the game's own slot stepping) raises
// the events with RaiseEquipItem and RaiseUnequipItem.
class EquipArea : public engine::Component {
public:
  static void Describe(engine::TypeDescription<EquipArea>& d);

  std::vector<engine::Ref<ItemDefinition>> slots;
  int equippedIndex = -1;
  engine::Ref<ItemDefinition> lastEquippedItem;
  engine::SceneEvent onEquipItem;
  engine::SceneEvent onUnequipItem;

  // The slots that hold an item, in slot order.
  std::vector<ItemDefinition*> FilledSlots() const;
  int FilledSlotCount() const { return static_cast<int>(FilledSlots().size()); }
  // The equipped item, or nullptr.
  ItemDefinition* EquippedItem() const;
  // The slot that holds the item with this identifier, or -1.
  int SlotOf(int itemId) const;

  // Stores an item in the next slot; an item already stored keeps its slot. Returns the slot.
  int AddItem(ItemDefinition& item);
  // Takes the item out (unequipping it first when it is equipped).
  void RemoveItem(int itemId);

  // Equips the item in slot `index` (raising the unequip event for the one it replaces,
  // then the equip event). An index beyond the slots raises std::out_of_range.
  void EquipItem(int index);
  // Unequips slot `index` when it is the equipped one.
  void UnequipItem(int index);

  void RaiseEquipItem(ItemDefinition* item);
  void RaiseUnequipItem(ItemDefinition* item);

  using ItemListener = std::function<void(ItemDefinition* item)>;
  void AddEquipListener(ItemListener listener) { equipListeners.push_back(std::move(listener)); }
  void AddUnequipListener(ItemListener listener) { unequipListeners.push_back(std::move(listener)); }

private:
  std::vector<ItemListener> equipListeners;
  std::vector<ItemListener> unequipListeners;
};

} // namespace kit
