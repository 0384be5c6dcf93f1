#pragma once

namespace kit {
class EquipArea;
class Inventory;
class ItemManager;
} // namespace kit

namespace game {

// What the game does with the shooter kit's items beyond the kit's own handling:
// submitting the player's start items, the gun change of the gun buttons, and the
// stepping of the equipped slot behind it.
class ItemOperations {
public:
  // Submits every start item of the item manager, in order, auto-equipped and at once.
  // Without item list data nothing is submitted.
  static void AddItems_Custom(kit::ItemManager& manager);

  // Steps every equipment controller of the inventory to its next gun: by two slots at
  // the first base, by one elsewhere.
  static void ChangeGun(kit::Inventory& inventory);

  // Step the equipped slot, counting only the slots that hold an item, by two
  // (NextEquipSlot, the first base) or by one (NextEquipSlot_OtherLevels), back to the
  // first slot when the step would go past the last; a step that would land on the slot
  // in hand takes the next one instead (two guns at the first base). The equip event
  // goes out with the newly equipped item, then the unequip event with the one it
  // replaced.
  static void NextEquipSlot(kit::EquipArea& area);
  static void NextEquipSlot_OtherLevels(kit::EquipArea& area);

private:
  static void StepEquipSlot(kit::EquipArea& area, int step);
};

} // namespace game
