#include "game/player/AmmoCounter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"

namespace game {

void AmmoCounter::Describe(engine::TypeDescription<AmmoCounter>& d) {
  d.Field("label", &AmmoCounter::label);
  d.Field("soldierTag", &AmmoCounter::soldierTag);
}
REGISTER_COMPONENT(AmmoCounter);

std::string AmmoCounter::Label(const kit::ShooterWeapon* weapon) {
  if (weapon == nullptr) {
    return "";
  }
  if (weapon->IsReloading()) {
    return "RELOADING";
  }
  if (weapon->IsOutOfAmmo()) {
    return "EMPTY";
  }
  if (!weapon->HasAmmo()) {
    return "RELOAD";
  }
  if (weapon->infiniteAmmo) {
    return std::to_string(weapon->ammoInClip);
  }
  return std::to_string(weapon->ammoInClip) + " / " + std::to_string(weapon->ReserveAmmo());
}

void AmmoCounter::OnLateUpdate() {
  engine::Text* text = label.Get();
  if (text == nullptr) {
    return;
  }
  if (!soldier || !soldier->ActiveInHierarchy()) {
    soldier = engine::FindWithTag(soldierTag);
  }
  const kit::ShooterManager* manager = soldier ? soldier->GetComponent<kit::ShooterManager>() : nullptr;
  text->SetText(Label(manager != nullptr ? manager->CurrentWeapon() : nullptr));
}

} // namespace game
