/*
 * Turns item references into definitions and passes them to an inventory. Start items, immediate
 * requests and queued ones all end in Submit, which looks up the definition and then the
 * inventory. Queued requests sit in `pending` until OnUpdate drains them, so their errors surface
 * there and not in the call that asked.
 */
#include "platform/kit/ItemManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemListData.h"

#include <stdexcept>
#include <string>

namespace kit {

void ItemManager::Describe(engine::TypeDescription<ItemManager>& d) {
  d.Field("itemListData", &ItemManager::itemListData);
  d.Field("startItems", &ItemManager::startItems);
  d.Field("addStartItemsOnStart", &ItemManager::addStartItemsOnStart);
  d.Field("inventory", &ItemManager::inventory);
  d.Operation("AddStartItems", &ItemManager::AddStartItems);
}
REGISTER_COMPONENT(ItemManager);

bool ItemManager::HasItemListData() const {
  return static_cast<bool>(itemListData);
}

Inventory* ItemManager::GetInventory() const {
  if (Inventory* i = inventory.Get()) {
    return i;
  }
  // Inactive objects are searched too, because the inventory's object may be switched off while
  // its screen is hidden.
  return Owner().GetComponentInChildren<Inventory>(engine::Search::IncludeInactive);
}

ItemDefinition& ItemManager::Definition(int id) const {
  ItemDefinition* item = itemListData.Require().Find(id);
  if (item == nullptr) {
    throw std::out_of_range("no item with identifier " + std::to_string(id) + " in the item list data");
  }
  return *item;
}

void ItemManager::OnStart() {
  if (addStartItemsOnStart) {
    AddStartItems();
  }
}

void ItemManager::OnUpdate() {
  // Taken out first: an item added while submitting waits for the next update.
  std::vector<ItemReference> now;
  now.swap(pending);
  for (const ItemReference& reference : now) {
    Submit(reference);
  }
}

void ItemManager::AddItem(const ItemReference& reference, bool immediate) {
  if (immediate) {
    Submit(reference);
  } else {
    pending.push_back(reference);
  }
}

void ItemManager::AddStartItems() {
  // Iterates over a copy: adding an item can raise inventory events, and a listener that changed
  // `startItems` would otherwise invalidate the loop.
  const std::vector<ItemReference> items = startItems;
  for (const ItemReference& reference : items) {
    Submit(reference);
  }
}

void ItemManager::Submit(const ItemReference& reference) {
  // The definition is resolved first, so an unknown identifier throws before the inventory is
  // touched.
  ItemDefinition& item = Definition(reference.id);
  Inventory* target = GetInventory();
  if (target == nullptr) {
    throw std::logic_error("item manager on " + Owner().Path() + " has no inventory");
  }
  target->AddItem(item, reference.amount, reference.autoEquip);
}

} // namespace kit
