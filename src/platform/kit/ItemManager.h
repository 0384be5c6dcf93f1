#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/kit/ItemReference.h"

#include <vector>

namespace kit {

class Inventory;
class ItemDefinition;
class ItemListData;

// Hands items from the item list data to the soldier's inventory. The start items are
// submitted when the manager starts (with `addStartItemsOnStart`); code adds more with
// AddItem, at once or at the next update. Game code that builds its own start list
// (appending references, then submitting them) works on `startItems` and AddItem.
//
// An identifier the item list data does not hold raises std::out_of_range.
class ItemManager : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ItemManager>& d);

  engine::Ref<ItemListData> itemListData;
  std::vector<ItemReference> startItems;
  bool addStartItemsOnStart = true;
  engine::Ref<Inventory> inventory; // empty: the first inventory on or under this object

  bool HasItemListData() const;
  Inventory* GetInventory() const;
  // The item with this identifier in the item list data.
  ItemDefinition& Definition(int id) const;

  // Submits an item to the inventory, at once with `immediate`, else at the next update
  // of this manager (in the order asked).
  void AddItem(const ItemReference& reference, bool immediate = false);
  // Submits every start item, in order, at once.
  void AddStartItems();
  // Items asked for that wait for the next update.
  const std::vector<ItemReference>& PendingItems() const { return pending; }

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  void Submit(const ItemReference& reference);
  std::vector<ItemReference> pending;
};

} // namespace kit
