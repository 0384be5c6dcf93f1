/*
 * Compares the enemy's state and burst timing with the warning time each update, then starts or
 * stops the glow to match. The flag and the count are kept even when no glow is set.
 */
#include "platform/kit/BurstWarning.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/kit/ai/ShooterAI.h"

namespace kit {

void BurstWarning::Describe(engine::TypeDescription<BurstWarning>& d) {
  d.Field("glint", &BurstWarning::glint);
  d.Field("warnTime", &BurstWarning::warnTime, engine::FieldRange::AtLeast(0));
}
REGISTER_COMPONENT(BurstWarning);

bool BurstWarning::AboutToFire(AiState state, AiBurstCycle::Phase phase, double timeLeft, float warnTime) {
  return (state == AiState::Shoot || state == AiState::Cover) && phase == AiBurstCycle::Phase::Wait &&
         timeLeft <= warnTime;
}

void BurstWarning::OnUpdate() {
  const ShooterAI* ai = GetComponent<ShooterAI>();
  const bool now =
      ai != nullptr && !ai->IsDead() &&
      AboutToFire(ai->State(), ai->Behaviour().Bursts().CurrentPhase(), ai->Behaviour().Bursts().TimeLeft(), warnTime);
  // Counts only the change from not warning to warning, so a warning lasting many frames adds one.
  if (now && !warning) {
    ++warnings;
  }
  warning = now;
  engine::ParticleSystem* glow = glint.Get();
  if (glow == nullptr) {
    return;
  }
  // Checking the emission first means that Play and Stop are called only when the glow disagrees
  // with the flag.
  if (warning && !glow->IsEmitting()) {
    glow->Play();
  } else if (!warning && glow->IsEmitting()) {
    glow->Stop();
  }
}

} // namespace kit
