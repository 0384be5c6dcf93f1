#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Template.h"

#include <string>

namespace kit {

// One item the soldier can carry: a gun, a pistol. It is an object of the item list
// data; the object's name is the item's name ("AK47", "COLT"), by which the game finds
// it. `weapon` is copied into the soldier's hand while the item is equipped; the copy
// takes the item's name.
class ItemDefinition : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ItemDefinition>& d);

  int id = 0;
  engine::Asset<engine::Template> weapon;
  // Which of the inventory's equipment controllers stores it.
  int equipArea = 0;
  // Where the weapon sits in the hand: -1 the hand's default mount, 0 or 1 one of its
  // custom mounts.
  int handler = -1;
  std::string description;

  const std::string& ItemName() const { return Name(); }
};

} // namespace kit
