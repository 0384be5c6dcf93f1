#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"

#include <glm/glm.hpp>
#include <string>

namespace kit {

struct AimCheck;
class ShooterInput;

// Target lock and aim assist of the player's soldier; the two are one rule.
//
// Both work while the soldier aims (or always, without `onlyWhileAiming`) and the
// component is on.
//
// Aim assist (`aimAssist`): when the aim passes close by a living object tagged
// `targetTag`, within `range` metres and `maxAngle` degrees of the aim, the aim check
// of the shooter input moves its aim point onto the nearest of that object's hit zones
// (its solid colliders), so that a near miss counts.
//
// Lock: the target is the object tagged `targetTag` that the aim check says a shot
// fired now would hit (the aim check casts from the camera through the reticle, then
// from the muzzle to the aim point). A new target raises `onLockTarget` with it,
// losing it `onUnlockTarget`; switching the component off lets go of the target.
class LockOn : public engine::Component {
public:
  static void Describe(engine::TypeDescription<LockOn>& d);

  std::string targetTag = "Enemy";
  float range = 60.0f;
  float maxAngle = 8.0f;
  float targetHeight = 1.2f; // where on a target without hit zones the assist aims, above its feet
  bool onlyWhileAiming = true;
  bool aimAssist = true;
  engine::Ref<ShooterInput> shooterInput; // empty: the one on this object
  engine::SceneEvent onLockTarget;
  engine::SceneEvent onUnlockTarget;

  engine::GameObject* Target() const { return target.Get(); }
  bool IsLocked() const { return static_cast<bool>(target); }

  // The object tagged `targetTag` that `object` belongs to (itself or a parent), while
  // it lives; nullptr for anything else.
  engine::GameObject* TargetOf(const engine::GameObject* object) const;
  // Whether it locks and assists now: switched on, and aiming unless it need not.
  bool Working(const ShooterInput& input) const;
  // With the assist on: where on the target nearest to the aim from `origin` along
  // `direction` a shot should go; false when no target is near enough.
  bool AssistPoint(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& point) const;

protected:
  void OnStart() override;
  void OnDisable() override;

private:
  ShooterInput* Input() const;
  void Follow(const ShooterInput& input, const AimCheck& check);
  void LockTo(engine::GameObject* next);
  engine::Ref<engine::GameObject> target;
  bool locked = false;
};

} // namespace kit
