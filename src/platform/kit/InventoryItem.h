#pragma once

#include "platform/engine/Ref.h"

namespace kit {

class ItemDefinition;

// An item the soldier carries, with what its gun had loaded when it last left the hand
// (-1: as the gun comes).
struct InventoryItem {
  engine::Ref<ItemDefinition> definition;
  int amount = 1;
  int ammoInClip = -1;
  int reserveAmmo = -1;
};

} // namespace kit
