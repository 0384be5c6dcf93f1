/*
 * Subscribes once to a health controller's damage and spawns a short-lived effect for each blow
 * reported. The work happens in the listener, not in an update.
 */
#include "platform/kit/HitDamageParticle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/HealthController.h"

namespace kit {

void HitDamageParticle::Describe(engine::TypeDescription<HitDamageParticle>& d) {
  d.Field("hitEffect", &HitDamageParticle::hitEffect);
  d.Field("effectLifetime", &HitDamageParticle::effectLifetime);
  d.Field("healthController", &HitDamageParticle::healthController);
}
REGISTER_COMPONENT(HitDamageParticle);

void HitDamageParticle::OnStart() {
  HealthController* health =
      healthController ? healthController.Get() : Owner().GetComponentInParent<HealthController>();
  // The flag keeps a second start from adding a second listener, which would double the effects.
  if (health == nullptr || listening) {
    return;
  }
  listening = true;
  // The health controller keeps the listener, perhaps longer than this component lives, so it
  // holds a Ref and looks it up at each blow instead of capturing a bare pointer.
  const engine::Ref<HitDamageParticle> self(this);
  health->AddDamageListener([self](const Damage& damage) {
    HitDamageParticle* me = self.Get();
    if (me == nullptr || !me->IsActiveAndEnabled()) {
      return;
    }
    // Counts blows seen while enabled, even when no effect is set to show.
    ++me->effects;
    if (const engine::Template* effect = me->hitEffect.Get()) {
      engine::GameObject& shown = engine::Instantiate(*effect, damage.hitPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      // Aims at a point one direction vector back from the hit, so the effect faces where the shot
      // came from.
      shown.transform.LookAt(damage.hitPoint - damage.direction);
      engine::Destroy(&shown, me->effectLifetime);
    }
  });
}

} // namespace kit
