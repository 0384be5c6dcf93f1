/*
 * Reads the tagged soldier's health late in each frame and writes it to a filled image and a text,
 * either of which may be unset. The soldier is looked up again once the one held is gone or
 * inactive. Death counts as zero health before the share and the number are worked out, so the two
 * agree.
 */
#include "game/player/HealthBar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/HealthController.h"

#include <algorithm>
#include <cmath>

namespace game {

void HealthBar::Describe(engine::TypeDescription<HealthBar>& d) {
  d.Field("bar", &HealthBar::bar);
  d.Field("label", &HealthBar::label);
  d.Field("soldierTag", &HealthBar::soldierTag);
  d.Field("lowHealth", &HealthBar::lowHealth, engine::FieldRange::Between(0, 1));
  d.Field("color", &HealthBar::color);
  d.Field("lowColor", &HealthBar::lowColor);
}
REGISTER_COMPONENT(HealthBar);

float HealthBar::Fraction(float current, float maximum) {
  // Written as a negated comparison so that NaN also gives 0 and never reaches the division.
  if (!(maximum > 0.0f)) {
    return 0.0f;
  }
  return std::clamp(current / maximum, 0.0f, 1.0f);
}

int HealthBar::Number(float current) {
  if (!(current > 0.0f)) {
    return 0;
  }
  // Rounding up turns 0.2 into 1. The cap keeps huge or infinite health within the range of int,
  // where the cast would otherwise be undefined.
  return static_cast<int>(std::ceil(std::min(current, 1e9f)));
}

void HealthBar::OnLateUpdate() {
  if (!soldier || !soldier->ActiveInHierarchy()) {
    soldier = engine::FindWithTag(soldierTag);
  }
  const kit::HealthController* health = soldier ? soldier->GetComponent<kit::HealthController>() : nullptr;
  if (health == nullptr) {
    return;
  }
  const float current = health->IsDead() ? 0.0f : health->CurrentHealth();
  const float share = Fraction(current, health->MaxHealth());
  if (engine::Image* image = bar.Get()) {
    image->fillAmount = share;
    image->color = share <= lowHealth ? lowColor : color;
  }
  if (engine::Text* text = label.Get()) {
    text->SetText(std::to_string(Number(current)));
  }
}

} // namespace game
