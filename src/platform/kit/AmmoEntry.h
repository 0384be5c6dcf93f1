#pragma once

#include "platform/engine/Describe.h"

namespace kit {

// The spare rounds a soldier carries for one item (a gun), by the item's identifier.
struct AmmoEntry {
  int itemId = 0;
  int count = 0;
  int maxCount = 999;

  static void Describe(engine::StructDescription<AmmoEntry>& d);
};

} // namespace kit
