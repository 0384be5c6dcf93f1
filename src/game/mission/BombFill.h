#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// The bomb's planting bar: while its object is on, the filled image on it grows by 0.16
// of the bar a second, so a full bar takes 6.25 s. The progress `t` is shared by every
// bar and kept when a bar is switched off halfway: switched on again, it stops filling
// once `t` reaches 1 (and `t` starts again from 0). The bar's starting fill is authored;
// the bar never empties itself.
class BombFill : public engine::Component {
public:
  static void Describe(engine::TypeDescription<BombFill>& d);

  // The part of the bar filled a second.
  static constexpr float kFillRate = 0.16f;
  // The planting progress, shared by every bar of the run.
  static inline engine::ClassWide<float> t{0.0f, engine::KeptFor::Engine};

  bool lerping = false;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

} // namespace game
