/*
 * Holds the health value and a dead flag, and turns changes of health into damage, death and
 * revival events. TakeDamage and ChangeHealth are the two ways in, AddHealth and ResetHealth go
 * through ChangeHealth, and both ways share Die. The flag, not the health value, decides whether a
 * death or revival is still to be announced.
 */
#include "platform/kit/HealthController.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

namespace kit {

void HealthController::Describe(engine::TypeDescription<HealthController>& d) {
  d.Field("maxHealth", &HealthController::maxHealth, engine::FieldRange::Above(0));
  d.Field("currentHealth", &HealthController::currentHealth, engine::FieldRange::AtLeast(0));
  d.Field("isImmortal", &HealthController::isImmortal);
  d.Field("onDead", &HealthController::onDead);
  d.Field("onDamaged", &HealthController::onDamaged);
  d.Field("onRevived", &HealthController::onRevived);
  d.Field("deathSound", &HealthController::deathSound);
  d.Field("audioSource", &HealthController::audioSource);
  d.Operation("ChangeHealth", &HealthController::ChangeHealth);
  d.Operation("AddHealth", &HealthController::AddHealth);
  d.Operation("ResetHealth", &HealthController::ResetHealth);
}
REGISTER_COMPONENT(HealthController);

void HealthController::OnStart() {
  currentHealth = std::clamp(currentHealth, 0.0f, maxHealth);
  // An object that starts at 0 health is dead from the start, without a sound, an event or a call
  // to the listeners.
  dead = currentHealth <= 0.0f;
}

void HealthController::TakeDamage(const Damage& damage) {
  if (dead || damage.amount <= 0.0f) {
    return;
  }
  // An immortal object keeps its health but still reports the blow to the event and the listeners.
  if (!isImmortal) {
    currentHealth = std::max(0.0f, currentHealth - damage.amount);
  }
  onDamaged.Invoke(engine::ArgValue{damage.amount});
  // A listener may add more (copy: one may add another listener).
  const auto listeners = damageListeners;
  for (const auto& listener : listeners) {
    listener(damage);
  }
  // Checks the flag again, because a listener may have dealt a further blow that already ran the
  // death.
  if (currentHealth <= 0.0f && !dead) {
    Die(damage);
  }
}

void HealthController::Die(const Damage& damage) {
  // Set before anything is told, so damage dealt from a death listener returns early and cannot
  // start a second death.
  dead = true;
  PlayDeathSound();
  onDead.Invoke();
  const auto listeners = deathListeners;
  for (const auto& listener : listeners) {
    listener(damage);
  }
}

void HealthController::PlayDeathSound() {
  if (!deathSound) {
    return;
  }
  engine::AudioSource* source = audioSource ? audioSource.Get() : GetComponent<engine::AudioSource>();
  if (source != nullptr && source->IsActiveAndEnabled()) {
    source->PlayOneShot(deathSound);
  }
}

// Raises no damage event, even when the value goes down. Setting 0 on something already dead does
// nothing more.
void HealthController::ChangeHealth(float value) {
  currentHealth = std::clamp(value, 0.0f, maxHealth);
  if (currentHealth > 0.0f) {
    if (dead) {
      dead = false;
      onRevived.Invoke();
    }
  } else if (!dead) {
    Die(Damage{});
  }
}

void HealthController::AddHealth(float amount) {
  // A negative amount lowers the health: 20 with -50 gives -30, which is clamped to 0 and runs the
  // death.
  ChangeHealth(currentHealth + amount);
}

} // namespace kit
