#include "platform/kit/LockOn.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ShooterInput.h"

#include <cmath>

namespace kit {

void LockOn::Describe(engine::TypeDescription<LockOn>& d) {
  d.Field("targetTag", &LockOn::targetTag);
  d.Field("range", &LockOn::range);
  d.Field("maxAngle", &LockOn::maxAngle);
  d.Field("targetHeight", &LockOn::targetHeight);
  d.Field("onlyWhileAiming", &LockOn::onlyWhileAiming);
  d.Field("shooterInput", &LockOn::shooterInput);
  d.Field("onLockTarget", &LockOn::onLockTarget);
  d.Field("onUnlockTarget", &LockOn::onUnlockTarget);
}
REGISTER_COMPONENT(LockOn);

engine::GameObject* LockOn::Choose() const {
  const ShooterInput* input = shooterInput ? shooterInput.Get() : GetComponent<ShooterInput>();
  if (input == nullptr || (onlyWhileAiming && !input->IsAiming())) {
    return nullptr;
  }
  const glm::vec3 origin = input->AimOrigin();
  const glm::vec3 aim = glm::normalize(input->AimDirection());
  engine::GameObject* best = nullptr;
  float bestAngle = maxAngle;
  for (engine::GameObject* candidate : engine::FindObjectsWithTag(targetTag)) {
    if (KitCasts::IsOwnedBy(candidate, &Owner())) {
      continue;
    }
    if (const auto* health = candidate->GetComponentInParent<HealthController>(); health && health->IsDead()) {
      continue;
    }
    const glm::vec3 to = candidate->transform.Position() + glm::vec3(0.0f, targetHeight, 0.0f) - origin;
    const float distance = glm::length(to);
    if (distance < 1e-3f || distance > range) {
      continue;
    }
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(aim, to / distance), -1.0f, 1.0f)));
    if (angle > bestAngle) {
      continue;
    }
    physics::RaycastHit hit;
    if (KitCasts::Raycast(origin, to, distance, physics::Physics::kAllLayers, &Owner(), hit) &&
        !KitCasts::IsOwnedBy(hit.object, candidate)) {
      continue; // something stands in between
    }
    best = candidate;
    bestAngle = angle;
  }
  return best;
}

void LockOn::LockTo(engine::GameObject* next) {
  if (locked == (next != nullptr) && target.Get() == next) {
    return; // the same target still (or still none)
  }
  if (locked) {
    engine::GameObject* previous = target.Get();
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

void LockOn::OnUpdate() {
  LockTo(Choose());
}

void LockOn::OnDisable() {
  LockTo(nullptr);
}

} // namespace kit
