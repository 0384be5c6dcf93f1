#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/kit/ai/AiBurstCycle.h"
#include "platform/kit/ai/AiState.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

// Lets the player see an enemy's next burst coming: while the enemy (the shooter AI on
// this object) stands firing, or crouches in cover, and its pause between bursts has no more than `warnTime`
// seconds left, `glint` (a glow at its muzzle) plays; it stops as the burst starts, and
// whenever the enemy is not firing or is dead.
class BurstWarning : public engine::Component {
public:
  static void Describe(engine::TypeDescription<BurstWarning>& d);

  engine::Ref<engine::ParticleSystem> glint;
  float warnTime = 0.5f;

  // Whether an enemy in `state`, its fire at `phase` with `timeLeft` seconds of it left,
  // is about to fire.
  static bool AboutToFire(AiState state, AiBurstCycle::Phase phase, double timeLeft, float warnTime);
  bool IsWarning() const { return warning; }
  // Warnings given so far.
  int Warnings() const { return warnings; }

protected:
  void OnUpdate() override;

private:
  bool warning = false;
  int warnings = 0;
};

} // namespace kit
