#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// What a pick-up of the level gives: health, stamina or energy. Authored as the number.
enum class ItemType { Health = 0, Staimna = 1, Energy = 2 };

// A pick-up lying in the level. Its trigger (scene data) calls PickItem: a health
// pick-up restores the soldier's full health; stamina and energy only disappear.
class ItemPick_Custom : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ItemPick_Custom>& d);

  ItemType itemType = ItemType::Health;

  // Gives what the pick-up holds and removes its object at once.
  void PickItem();
};

} // namespace game
