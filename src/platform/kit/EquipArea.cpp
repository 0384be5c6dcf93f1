/*
 * Keeps a list of item slots and one equipped index in step, and announces each change of the
 * equipped item. AddItem, RemoveItem, EquipItem and UnequipItem edit that shared state, and the
 * last two finish it before they raise an event, so a listener that asks for EquippedItem sees the
 * new state. Adding an item does not equip it; that takes a separate EquipItem with the slot
 * AddItem returned.
 */
#include "platform/kit/EquipArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/ItemDefinition.h"

#include <stdexcept>
#include <string>

namespace kit {
namespace {

engine::ArgValue ValueOf(ItemDefinition* item) {
  return engine::Ref<engine::GameObject>(item != nullptr ? &item->Owner() : nullptr);
}

} // namespace

void EquipArea::Describe(engine::TypeDescription<EquipArea>& d) {
  d.Field("slots", &EquipArea::slots);
  d.Field("equippedIndex", &EquipArea::equippedIndex);
  d.Field("onEquipItem", &EquipArea::onEquipItem);
  d.Field("onUnequipItem", &EquipArea::onUnequipItem);
  d.Operation("EquipItem", &EquipArea::EquipItem);
  d.Operation("UnequipItem", &EquipArea::UnequipItem);
}
REGISTER_COMPONENT(EquipArea);

// Empty slots are skipped, so a position in this list equals the slot index only while no slot
// before it is empty.
std::vector<ItemDefinition*> EquipArea::FilledSlots() const {
  std::vector<ItemDefinition*> filled;
  for (const auto& slot : slots) {
    if (ItemDefinition* item = slot.Get()) {
      filled.push_back(item);
    }
  }
  return filled;
}

// The index is a public field that other code may step, so a value outside the slots counts as
// nothing equipped.
ItemDefinition* EquipArea::EquippedItem() const {
  if (equippedIndex < 0 || equippedIndex >= static_cast<int>(slots.size())) {
    return nullptr;
  }
  return slots[static_cast<std::size_t>(equippedIndex)].Get();
}

int EquipArea::SlotOf(int itemId) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (const ItemDefinition* item = slots[i].Get(); item != nullptr && item->id == itemId) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int EquipArea::AddItem(ItemDefinition& item) {
  if (const int slot = SlotOf(item.id); slot >= 0) {
    return slot;
  }
  // A slot whose item went away is taken out first, so that the slots stay filled.
  ItemDefinition* equipped = EquippedItem();
  std::vector<engine::Ref<ItemDefinition>> kept;
  for (const auto& slot : slots) {
    if (slot) {
      kept.push_back(slot);
    }
  }
  // Compacting shifts the slots, so the index is found again by item: with slots [A, gone, B] and
  // index 2, B ends at index 1. No event is raised, as the equipped item is the same.
  slots = std::move(kept);
  equippedIndex = -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].Get() == equipped) {
      equippedIndex = static_cast<int>(i);
    }
  }
  slots.emplace_back(&item);
  return static_cast<int>(slots.size()) - 1;
}

void EquipArea::RemoveItem(int itemId) {
  const int slot = SlotOf(itemId);
  if (slot < 0) {
    return;
  }
  // Unequipping comes before the erase, while the slot number still fits and the listeners can
  // still be given the item.
  UnequipItem(slot);
  slots.erase(slots.begin() + slot);
  // Slots behind the erased one move down: with index 2 equipped and slot 0 removed, the index
  // becomes 1.
  if (equippedIndex > slot) {
    --equippedIndex;
  }
}

void EquipArea::EquipItem(int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) {
    throw std::out_of_range("EquipItem: slot " + std::to_string(index) + " of an area with " +
                            std::to_string(slots.size()) + " slots");
  }
  ItemDefinition* item = slots[static_cast<std::size_t>(index)].Get();
  ItemDefinition* last = EquippedItem();
  lastEquippedItem = last;
  equippedIndex = index;
  // Equipping the item that is already equipped raises the equip event again, but no unequip
  // event.
  if (last != nullptr && last != item) {
    RaiseUnequipItem(last);
  }
  if (item != nullptr) {
    RaiseEquipItem(item);
  }
}

void EquipArea::UnequipItem(int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) {
    throw std::out_of_range("UnequipItem: slot " + std::to_string(index) + " of an area with " +
                            std::to_string(slots.size()) + " slots");
  }
  if (index != equippedIndex) {
    return;
  }
  ItemDefinition* item = EquippedItem();
  lastEquippedItem = item;
  equippedIndex = -1;
  if (item != nullptr) {
    RaiseUnequipItem(item);
  }
}

void EquipArea::RaiseEquipItem(ItemDefinition* item) {
  onEquipItem.Invoke(ValueOf(item));
  // The copy lets a listener add another one during the loop; the new one is told from the next
  // event on.
  const auto listeners = equipListeners;
  for (const auto& listener : listeners) {
    listener(item);
  }
}

void EquipArea::RaiseUnequipItem(ItemDefinition* item) {
  onUnequipItem.Invoke(ValueOf(item));
  const auto listeners = unequipListeners;
  for (const auto& listener : listeners) {
    listener(item);
  }
}

} // namespace kit
