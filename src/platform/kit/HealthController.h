#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kit/Damage.h"

namespace kit {

// The health of a soldier (the player's or an enemy's) or of anything that can be
// destroyed. Damage lowers it; at 0 it dies once: `onDead` (bound in scene data, e.g.
// to the mission's fail sequence) runs, and death listeners added by code are told.
class HealthController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HealthController>& d);

  float maxHealth = 100.0f;
  float currentHealth = 100.0f;
  bool isImmortal = false;
  engine::SceneEvent onDead;
  engine::SceneEvent onDamaged; // with the damage amount as its value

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

protected:
  void OnStart() override;

private:
  void Die(const Damage& damage);
  bool dead = false;
};

} // namespace kit
