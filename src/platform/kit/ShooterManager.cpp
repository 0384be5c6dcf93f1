/*
 * Passes the decision to fire on to the weapon in hand. Every method finds that weapon anew
 * through the inventory, so a change of weapon takes effect at once and nothing is stored here.
 * Ammunition, fire rate and reloading are left to the weapon, whose answer decides whether onShot
 * is raised.
 */
#include "platform/kit/ShooterManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/AimCheck.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ShooterWeapon.h"

namespace kit {

void ShooterManager::Describe(engine::TypeDescription<ShooterManager>& d) {
  d.Field("automaticFire", &ShooterManager::automaticFire);
  d.Field("inventory", &ShooterManager::inventory);
  d.Field("onShot", &ShooterManager::onShot);
  d.Operation("Reload", &ShooterManager::Reload);
}
REGISTER_COMPONENT(ShooterManager);

Inventory* ShooterManager::GetInventory() const {
  if (Inventory* i = inventory.Get()) {
    return i;
  }
  return Owner().GetComponentInChildren<Inventory>(engine::Search::IncludeInactive);
}

ShooterWeapon* ShooterManager::CurrentWeapon() const {
  const Inventory* i = GetInventory();
  ShooterWeapon* weapon = i != nullptr ? i->CurrentWeapon() : nullptr;
  // A holstered weapon can still be the inventory's current one; its inactive object makes it
  // count as none here.
  return weapon != nullptr && weapon->Owner().ActiveInHierarchy() ? weapon : nullptr;
}

bool ShooterManager::WantsToFire(bool shotInput) const {
  // The input alone is enough, even with an empty clip, so that the weapon gets to dry fire.
  // Automatic fire asks for rounds first.
  if (shotInput) {
    return true;
  }
  const ShooterWeapon* weapon = CurrentWeapon();
  return automaticFire && weapon != nullptr && weapon->HasAmmo();
}

bool ShooterManager::Fire(const glm::vec3& aimPoint) {
  AimCheck check;
  // No target is set, so this shot is not steady and takes the weapon's spread.
  check.point = aimPoint;
  return Fire(check);
}

bool ShooterManager::Fire(const AimCheck& check) {
  ShooterWeapon* weapon = CurrentWeapon();
  if (weapon == nullptr) {
    return false;
  }
  const glm::vec3 from = weapon->MuzzlePosition();
  if (!weapon->Shoot(from, check.point - from, &Owner(), static_cast<bool>(check.target))) {
    return false;
  }
  onShot.Invoke();
  return true;
}

void ShooterManager::Reload() {
  if (ShooterWeapon* weapon = CurrentWeapon()) {
    weapon->Reload();
  }
}

} // namespace kit
