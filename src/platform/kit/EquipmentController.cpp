/*
 * Ties the authored fields of one hand to their scene data names; what the hand holds at run time
 * is left out, because the inventory fills that in.
 */
#include "platform/kit/EquipmentController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/ItemDefinition.h"

namespace kit {

void EquipmentController::Describe(engine::StructDescription<EquipmentController>& d) {
  d.Field("equipArea", &EquipmentController::equipArea);
  d.Field("hand", &EquipmentController::hand);
  d.Field("defaultHandler", &EquipmentController::defaultHandler);
  d.Field("customHandlers", &EquipmentController::customHandlers);
  d.Field("useItemButton", &EquipmentController::useItemButton);
}

} // namespace kit
