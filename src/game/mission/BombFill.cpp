/*
 * Fills the planting bar frame by frame while a progress shared between bars decides when to stop.
 */
#include "game/mission/BombFill.h"

#include "platform/engine/Require.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Image.h"

namespace game {

void BombFill::Describe(engine::TypeDescription<BombFill>& d) {
  d.Field("lerping", &BombFill::lerping);
}
REGISTER_COMPONENT(BombFill);

void BombFill::OnEnable() {
  lerping = true;
}

void BombFill::OnDisable() {
  lerping = false;
}

void BombFill::OnUpdate() {
  if (!lerping) {
    return;
  }
  const float step = static_cast<float>(engine::Time::DeltaTime()) * kFillRate;
  t = t + step;
  engine::Image& bar = engine::Require<engine::Image>(Owner());
  // The fill and t grow by the same step but can differ: with t resumed at 0.5, a bar starting
  // empty stops near half.
  bar.SetFillAmount(bar.fillAmount + step);
  if (t >= 1.0f) {
    lerping = false;
    t = 0.0f;
  }
}

} // namespace game
