#include "game/mission/ItemPick_Custom.h"

#include "game/mission/GameManager.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// What a health pick-up carries; the soldier gets its full health whatever it is.
constexpr float kHealthPickUp = 100.0f;

} // namespace

void ItemPick_Custom::Describe(engine::TypeDescription<ItemPick_Custom>& d) {
  d.Field("itemType", &ItemPick_Custom::itemType);
  d.Operation("PickItem", &ItemPick_Custom::PickItem);
}
REGISTER_COMPONENT(ItemPick_Custom);

void ItemPick_Custom::PickItem() {
  if (itemType == ItemType::Health) {
    GameManager::Instance.Require().PickUpHealth(kHealthPickUp);
  }
  engine::Destroy(&Owner());
}

} // namespace game
