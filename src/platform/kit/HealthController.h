#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/kit/Damage.h"

#include <functional>
#include <vector>

namespace engine {
class AudioSource;
}

namespace kit {

// The health of a soldier (the player's or an enemy's) or of anything that can be
// destroyed. Damage lowers it; at 0 it dies once: `deathSound` plays on `audioSource`
// (empty: the source on its object), `onDead` (bound in scene data, e.g. to the
// mission's fail sequence) runs, and death listeners added by code are told.
// Further damage does nothing until the health is set above 0 again, which brings the
// soldier back (`onRevived`).
class HealthController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HealthController>& d);

  float maxHealth = 100.0f;
  float currentHealth = 100.0f;
  bool isImmortal = false;
  engine::SceneEvent onDead;
  engine::SceneEvent onDamaged; // with the damage amount as its value
  engine::SceneEvent onRevived; // the health went from 0 back above it
  engine::Asset<engine::AudioClip> deathSound;
  engine::Ref<engine::AudioSource> audioSource;

  float CurrentHealth() const { return currentHealth; }
  float MaxHealth() const { return maxHealth; }
  bool IsDead() const { return dead; }

  // Lowers the health by the damage (never below 0); the death runs once at 0.
  void TakeDamage(const Damage& damage);
  // Sets the current health at once (clamped to 0..max). Setting it above 0 after a
  // death brings the soldier back (a revive at a checkpoint).
  void ChangeHealth(float value);
  void AddHealth(float amount);
  void ResetHealth() { ChangeHealth(maxHealth); }

  // Code that wants the whole blow (hit point, direction, sender): told of every damage
  // taken, after the health was lowered and before a death it causes.
  using DamageListener = std::function<void(const Damage&)>;
  void AddDamageListener(DamageListener listener) { damageListeners.push_back(std::move(listener)); }
  // Told once at each death, with the blow that caused it (an empty one when the health
  // was set to 0).
  void AddDeathListener(DamageListener listener) { deathListeners.push_back(std::move(listener)); }

protected:
  void OnStart() override;

private:
  void Die(const Damage& damage);
  void PlayDeathSound();
  bool dead = false;
  std::vector<DamageListener> damageListeners;
  std::vector<DamageListener> deathListeners;
};

} // namespace kit
