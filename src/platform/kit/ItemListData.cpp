/*
 * Resolves the item catalogue and looks items up in it; both lookups go through Items(), so they
 * share its order and its fallback to the hierarchy.
 */
#include "platform/kit/ItemListData.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ListLookup.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/ItemDefinition.h"

namespace kit {

void ItemListData::Describe(engine::TypeDescription<ItemListData>& d) {
  d.Field("items", &ItemListData::items);
}
REGISTER_COMPONENT(ItemListData);

std::vector<ItemDefinition*> ItemListData::Items() const {
  std::vector<ItemDefinition*> list;
  if (items.empty()) {
    return Owner().GetComponentsInChildren<ItemDefinition>(engine::Search::IncludeInactive);
  }
  for (const auto& item : items) {
    // References that resolve to nothing are skipped; a list holding only such entries gives an
    // empty result, not the hierarchy search.
    if (ItemDefinition* i = item.Get()) {
      list.push_back(i);
    }
  }
  return list;
}

ItemDefinition* ItemListData::Find(int id) const {
  for (ItemDefinition* item : Items()) {
    // With duplicate identifiers the first in list order wins.
    if (item->id == id) {
      return item;
    }
  }
  return nullptr;
}

ItemDefinition* ItemListData::FindByNamePart(std::string_view text) const {
  return engine::FindInListByNamePart(Items(), text);
}

} // namespace kit
