#include "platform/kit/HealthController.h"

#include <algorithm>

namespace kit {

void HealthController::Describe(engine::TypeDescription<HealthController>& d) {
  d.Field("maxHealth", &HealthController::maxHealth);
  d.Field("currentHealth", &HealthController::currentHealth);
  d.Field("isImmortal", &HealthController::isImmortal);
  d.Field("onDead", &HealthController::onDead);
  d.Field("onDamaged", &HealthController::onDamaged);
  d.Operation("ChangeHealth", &HealthController::ChangeHealth);
  d.Operation("AddHealth", &HealthController::AddHealth);
  d.Operation("ResetHealth", &HealthController::ResetHealth);
}
REGISTER_COMPONENT(HealthController);

void HealthController::OnStart() {
  currentHealth = std::clamp(currentHealth, 0.0f, maxHealth);
  dead = currentHealth <= 0.0f;
}

void HealthController::TakeDamage(const Damage& damage) {
  if (dead || damage.amount <= 0.0f) {
    return;
  }
  if (!isImmortal) {
    currentHealth = std::max(0.0f, currentHealth - damage.amount);
  }
  onDamaged.Invoke(engine::ArgValue{damage.amount});
  if (currentHealth <= 0.0f) {
    Die(damage);
  }
}

void HealthController::Die(const Damage&) {
  dead = true;
  onDead.Invoke();
}

void HealthController::ChangeHealth(float value) {
  currentHealth = std::clamp(value, 0.0f, maxHealth);
  if (currentHealth > 0.0f) {
    dead = false;
  } else if (!dead) {
    Die(Damage{});
  }
}

void HealthController::AddHealth(float amount) { ChangeHealth(currentHealth + amount); }

} // namespace kit
