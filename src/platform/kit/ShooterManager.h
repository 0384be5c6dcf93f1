#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"

#include <glm/glm.hpp>

namespace kit {

struct AimCheck;
class Inventory;
class ShooterWeapon;

// The trigger finger of the player's soldier: fires the drawn weapon in hand toward
// the aim point. Shots come from the shot input (the fire button held) or, while
// `automaticFire` is set and the weapon has rounds, by themselves, at the weapon's
// rate either way. The shooter input asks it every frame; switched off, it fires
// nothing.
class ShooterManager : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ShooterManager>& d);

  // The automatic-fire flag (the game sets it while an enemy is under the aim).
  bool automaticFire = false;
  engine::Ref<Inventory> inventory; // empty: the first inventory on or under this object
  engine::SceneEvent onShot;

  Inventory* GetInventory() const;
  // The weapon in hand while it is drawn (active), else nullptr.
  ShooterWeapon* CurrentWeapon() const;
  // Whether the trigger is pulled this frame: the shot input, or automatic fire with
  // rounds in the weapon.
  bool WantsToFire(bool shotInput) const;
  // The weapon in hand shoots from its muzzle toward `aimPoint`; false when no shot left
  // (no weapon, reloading, empty, between shots).
  bool Fire(const glm::vec3& aimPoint);
  // The weapon in hand shoots at the aim check's point; a shot the check says hits a
  // target leaves straight for it (the aim assist takes up the gun's spread).
  bool Fire(const AimCheck& check);
  void Reload();
};

} // namespace kit
