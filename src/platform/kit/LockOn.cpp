/*
 * Picks an assisted aim point near tagged targets and tracks which target is locked. The two paths
 * are separate: AssistPoint only answers a query and changes no state, while the lock follows the
 * aim checks that the listener added in OnStart receives. Each check goes through Follow to
 * LockTo, the one place that changes `target` and `locked` and raises the events. OnDisable uses
 * the same path to let go.
 */
#include "platform/kit/LockOn.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/AimCheck.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ShooterInput.h"
#include "platform/physics/Collider.h"

#include <cmath>

namespace kit {
namespace {

// The angle in degrees between the aim and the line from `origin` to `point`.
float AngleOff(const glm::vec3& origin, const glm::vec3& aim, const glm::vec3& point) {
  const glm::vec3 to = point - origin;
  const float distance = glm::length(to);
  // A point practically at the origin has no direction; 180 degrees ranks it last and avoids
  // dividing by zero.
  if (distance < 1e-3f) {
    return 180.0f;
  }
  // `aim` must have unit length. Rounding can push the dot product just past 1, where acos gives
  // NaN, hence the clamp.
  return glm::degrees(std::acos(glm::clamp(glm::dot(aim, to / distance), -1.0f, 1.0f)));
}

} // namespace

void LockOn::Describe(engine::TypeDescription<LockOn>& d) {
  d.Field("targetTag", &LockOn::targetTag);
  d.Field("range", &LockOn::range);
  d.Field("maxAngle", &LockOn::maxAngle);
  d.Field("targetHeight", &LockOn::targetHeight);
  d.Field("onlyWhileAiming", &LockOn::onlyWhileAiming);
  d.Field("aimAssist", &LockOn::aimAssist);
  d.Field("shooterInput", &LockOn::shooterInput);
  d.Field("onLockTarget", &LockOn::onLockTarget);
  d.Field("onUnlockTarget", &LockOn::onUnlockTarget);
}
REGISTER_COMPONENT(LockOn);

ShooterInput* LockOn::Input() const {
  return shooterInput ? shooterInput.Get() : GetComponent<ShooterInput>();
}

engine::GameObject* LockOn::TargetOf(const engine::GameObject* object) const {
  for (const engine::GameObject* o = object; o != nullptr; o = o->Parent()) {
    if (o->CompareTag(targetTag)) {
      const auto* health = o->GetComponentInParent<HealthController>();
      // The nearest tagged object upwards decides: if it is dead the search ends with nullptr. One
      // without a health controller counts as living.
      return health != nullptr && health->IsDead() ? nullptr : const_cast<engine::GameObject*>(o);
    }
  }
  return nullptr;
}

bool LockOn::Working(const ShooterInput& input) const {
  return IsActiveAndEnabled() && (!onlyWhileAiming || input.IsAiming());
}

bool LockOn::AssistPoint(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& point) const {
  if (!aimAssist || glm::length(direction) < 1e-6f) {
    return false;
  }
  const glm::vec3 aim = glm::normalize(direction);
  // Starts at the limit and shrinks with each better point, so the smallest angle wins, not the
  // shortest distance. With a limit of 8 degrees, points at 5, 6 and 3 leave 5, 5 and then 3.
  float bestAngle = maxAngle;
  bool found = false;
  for (engine::GameObject* candidate : engine::FindObjectsWithTag(targetTag)) {
    // Skips the soldier's own objects and dead targets.
    if (KitCasts::IsOwnedBy(candidate, &Owner()) || TargetOf(candidate) == nullptr) {
      continue;
    }
    // Its hit zones, or a point at `targetHeight` when it has none.
    bool zones = false;
    auto consider = [&](const glm::vec3& p) {
      if (glm::length(p - origin) > range) {
        return;
      }
      if (const float angle = AngleOff(origin, aim, p); angle <= bestAngle) {
        bestAngle = angle;
        point = p;
        found = true;
      }
    };
    for (const physics::Collider* zone : candidate->GetComponentsInChildren<physics::Collider>()) {
      if (zone->isTrigger || !zone->InWorld()) {
        continue;
      }
      // Set before the range and angle tests, so a target whose zones all fail them does not fall
      // back to the height point.
      zones = true;
      consider(zone->ShapePose().position);
    }
    if (!zones) {
      consider(candidate->transform.Position() + glm::vec3(0.0f, targetHeight, 0.0f));
    }
  }
  return found;
}

void LockOn::OnStart() {
  if (ShooterInput* input = Input()) {
    // The listener holds a reference and not a bare pointer, and checks it at each call, because
    // the shooter input may keep the listener after this component is gone.
    const engine::Ref<LockOn> self(this);
    input->AddAimCheckListener([self](ShooterInput& from, const AimCheck& check) {
      if (LockOn* lock = self.Get()) {
        lock->Follow(from, check);
      }
    });
  }
}

void LockOn::Follow(const ShooterInput& input, const AimCheck& check) {
  if (!IsActiveAndEnabled()) {
    return;
  }
  // When not working, nullptr is passed on, so lowering the aim releases the target at the next
  // check.
  LockTo(Working(input) ? check.target.Get() : nullptr);
}

void LockOn::LockTo(engine::GameObject* next) {
  // `locked` is compared as well as the reference: if the target's reference has become empty,
  // `locked` is still true, so the unlock event is still raised, with an empty object.
  if (locked == (next != nullptr) && target.Get() == next) {
    return; // the same target still (or still none)
  }
  if (locked) {
    engine::GameObject* previous = target.Get();
    // The state is cleared before the event, so a listener that asks finds no target. When
    // switching targets, the unlock event comes before the lock event.
    locked = false;
    target.Reset();
    onUnlockTarget.Invoke(engine::ArgValue{engine::Ref<engine::GameObject>(previous)});
  }
  if (next != nullptr) {
    locked = true;
    target = next;
    onLockTarget.Invoke(engine::ArgValue{engine::Ref<engine::GameObject>(next)});
  }
}

void LockOn::OnDisable() {
  LockTo(nullptr);
}

} // namespace kit
