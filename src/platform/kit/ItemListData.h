#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string_view>
#include <vector>

namespace kit {

class ItemDefinition;

// The catalogue of items an item manager can hand out: `items` as authored, or, when
// that list is empty, every item definition on and under this object (inactive ones
// included), in hierarchy order.
class ItemListData : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ItemListData>& d);

  std::vector<engine::Ref<ItemDefinition>> items;

  std::vector<ItemDefinition*> Items() const;
  // The item with this identifier, or nullptr.
  ItemDefinition* Find(int id) const;
  // The first item, in the order of Items(), whose name contains `text`, or nullptr.
  ItemDefinition* FindByNamePart(std::string_view text) const;
};

} // namespace kit
