/*
 * Compares the soldier's health with last frame's reading and turns each drop into a flare that
 * decays over time. The alpha drawn is the larger of that flare and a steady low-health glow,
 * capped at `peakAlpha`. The decay runs before the comparison, so a new blow is drawn at full
 * strength in its first frame.
 */
#include "game/player/DamageVignette.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/kit/HealthController.h"

#include <algorithm>

namespace game {

void DamageVignette::Describe(engine::TypeDescription<DamageVignette>& d) {
  d.Field("image", &DamageVignette::image);
  d.Field("soldierTag", &DamageVignette::soldierTag);
  d.Field("fadeTime", &DamageVignette::fadeTime);
  d.Field("peakAlpha", &DamageVignette::peakAlpha);
  d.Field("lowHealthAlpha", &DamageVignette::lowHealthAlpha);
}
REGISTER_COMPONENT(DamageVignette);

void DamageVignette::OnLateUpdate() {
  engine::Image* picture = image.Get();
  if (picture == nullptr) {
    return;
  }
  if (!soldier || !soldier->ActiveInHierarchy()) {
    soldier = engine::FindWithTag(soldierTag);
    // A negative value means no reading yet, so a newly found soldier's health is not compared
    // with the previous one's.
    lastHealth = -1.0f;
  }
  const kit::HealthController* health = soldier ? soldier->GetComponent<kit::HealthController>() : nullptr;
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  flare = std::max(0.0f, flare - dt / std::max(0.01f, fadeTime));
  float steady = 0.0f;
  if (health != nullptr && !health->IsDead()) {
    const float now = health->CurrentHealth(), most = std::max(1.0f, health->MaxHealth());
    // With a maximum of 100, losing 10 gives 0.35 + 0.3 = 0.65, and losing 22 or more reaches the
    // limit of 1. A weaker blow never dims a stronger flare still fading.
    if (lastHealth >= 0.0f && now < lastHealth) {
      // A tenth of the soldier's health lost in one blow glows at two thirds of the peak.
      flare = std::min(1.0f, std::max(flare, 0.35f + 3.0f * (lastHealth - now) / most));
      ++flashes;
    }
    lastHealth = now;
    steady = now <= 0.25f * most ? lowHealthAlpha : 0.0f;
  } else {
    lastHealth = -1.0f;
  }
  alpha = std::min(peakAlpha, std::max(steady, flare * peakAlpha));
  engine::Color c = picture->color;
  c.a = alpha;
  picture->color = c;
  picture->Owner().SetActive(alpha > 0.001f);
}

} // namespace game
