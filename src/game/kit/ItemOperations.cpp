#include "game/kit/ItemOperations.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemManager.h"

#include <cstddef>

namespace game {

void ItemOperations::AddItems_Custom(kit::ItemManager& manager) {
  if (!manager.HasItemListData()) {
    return;
  }
  for (std::size_t i = 0; i < manager.startItems.size(); ++i) {
    kit::ItemReference& reference = manager.startItems.at(i);
    reference.autoEquip = true;
    manager.AddItem(reference, true);
  }
}

void ItemOperations::ChangeGun(kit::Inventory& inventory) {
  const bool firstBase = GetInt(engine::Prefs(), keys::CurrentBase) == 1;
  for (std::size_t i = 0; i < inventory.equipments.size(); ++i) {
    kit::EquipmentController& controller = inventory.equipments.at(i);
    inventory.UseItemInput(controller);
    if (kit::EquipArea* area = controller.equipArea.Get()) {
      if (firstBase) {
        NextEquipSlot(*area);
      } else {
        NextEquipSlot_OtherLevels(*area);
      }
    }
  }
}

void ItemOperations::NextEquipSlot(kit::EquipArea& area) {
  StepEquipSlot(area, 2);
}

void ItemOperations::NextEquipSlot_OtherLevels(kit::EquipArea& area) {
  StepEquipSlot(area, 1);
}

void ItemOperations::StepEquipSlot(kit::EquipArea& area, int step) {
  if (area.slots.empty()) {
    return;
  }
  const int filled = area.FilledSlotCount();
  kit::ItemDefinition* last = area.EquippedItem();
  area.lastEquippedItem = last;
  int next = area.equippedIndex + step;
  if (next >= filled) {
    next = 0;
  }
  // The kit stores a gun once, so the first base's two guns fill two slots and a step by
  // two would land on the gun in hand again: the change would do nothing. It moves on
  // to the other gun instead.
  if (next == area.equippedIndex && filled > 1) {
    next = (area.equippedIndex + 1) % filled;
  }
  area.equippedIndex = next;
  if (kit::ItemDefinition* equipped = area.EquippedItem()) {
    area.RaiseEquipItem(equipped);
    area.RaiseUnequipItem(last);
  }
}

} // namespace game
