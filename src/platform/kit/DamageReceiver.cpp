/*
 * Carries a blow from the object that was hit to a health controller. Deliver prefers a receiver
 * on that very object, which scales the blow once before passing it on; without one, the blow goes
 * unscaled to a controller on the object or above it.
 */
#include "platform/kit/DamageReceiver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/HealthController.h"

namespace kit {

void DamageReceiver::Describe(engine::TypeDescription<DamageReceiver>& d) {
  d.Field("damageMultiplier", &DamageReceiver::damageMultiplier);
  d.Field("healthController", &DamageReceiver::healthController);
}
REGISTER_COMPONENT(DamageReceiver);

HealthController* DamageReceiver::Health() const {
  if (HealthController* h = healthController.Get()) {
    return h;
  }
  return Owner().GetComponentInParent<HealthController>();
}

void DamageReceiver::TakeDamage(const Damage& damage) {
  HealthController* health = Health();
  if (health == nullptr) {
    return;
  }
  Damage scaled = damage;
  // A blow of 10 with multiplier 2 arrives as 20; one already marked keeps its amount.
  if (!damage.multiplied) {
    scaled.amount = damage.amount * damageMultiplier;
    scaled.multiplied = true;
  }
  health->TakeDamage(scaled);
}

bool DamageReceiver::Deliver(engine::GameObject& target, const Damage& damage) {
  if (auto* receiver = target.GetComponent<DamageReceiver>()) {
    receiver->TakeDamage(damage);
    // True means a receiver took the blow, even if it found no health controller to pass it to.
    return true;
  }
  if (auto* health = target.GetComponentInParent<HealthController>()) {
    health->TakeDamage(damage);
    return true;
  }
  return false;
}

} // namespace kit
