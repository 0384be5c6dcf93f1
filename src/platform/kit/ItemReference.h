#pragma once

#include "platform/engine/Describe.h"

namespace kit {

// An item asked for by its identifier: a start item of the item manager, the content
// of an item collection. `autoEquip` equips it as it is added when its equip area has
// nothing equipped yet.
struct ItemReference {
  int id = 0;
  int amount = 1;
  bool autoEquip = false;

  static void Describe(engine::StructDescription<ItemReference>& d);
};

} // namespace kit
