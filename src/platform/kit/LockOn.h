#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace kit {

class ShooterInput;

// Target lock of the player's soldier: while it aims (or always, without
// `onlyWhileAiming`), the living object tagged `targetTag` nearest to the aim, within
// `range` metres and `maxAngle` degrees of it and in plain sight, is locked on. A new
// lock raises `onLockTarget` with the target, losing it `onUnlockTarget`; switching
// the component off lets go of the target.
class LockOn : public engine::Component {
public:
  static void Describe(engine::TypeDescription<LockOn>& d);

  std::string targetTag = "Enemy";
  float range = 60.0f;
  float maxAngle = 8.0f;
  float targetHeight = 1.2f; // where on a target the lock aims, above its feet
  bool onlyWhileAiming = true;
  engine::Ref<ShooterInput> shooterInput; // empty: the one on this object
  engine::SceneEvent onLockTarget;
  engine::SceneEvent onUnlockTarget;

  engine::GameObject* Target() const { return target.Get(); }
  bool IsLocked() const { return static_cast<bool>(target); }

protected:
  void OnUpdate() override;
  void OnDisable() override;

private:
  engine::GameObject* Choose() const;
  void LockTo(engine::GameObject* next);
  engine::Ref<engine::GameObject> target;
  bool locked = false;
};

} // namespace kit
