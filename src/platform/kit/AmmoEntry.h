#pragma once

#include "platform/engine/TypeRegistry.h"

namespace kit {

// The spare rounds a soldier carries for one item (a gun), by the item's identifier.
struct AmmoEntry {
  int itemId = 0;
  int count = 0;
  int maxCount = 999;

  static void Describe(engine::StructDescription<AmmoEntry>& d) {
    d.Field("itemId", &AmmoEntry::itemId);
    d.Field("count", &AmmoEntry::count);
    d.Field("maxCount", &AmmoEntry::maxCount);
  }
};

} // namespace kit
