#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// On every soldier model: the soldier's six stats, which glide onto the loadout menu's
// soldier sliders while the model is shown, in scenes other than the gameplay ones. All
// soldier loaders share one progress `t`.
class CharacterUpdateLoader : public engine::Component {
public:
  static void Describe(engine::TypeDescription<CharacterUpdateLoader>& d);

  static inline engine::ClassWide<float> t{0.0f};

  float speed = 0.0f;
  float power = 0.0f;
  float health = 0.0f;
  float stealth = 0.0f;
  float staimna = 0.0f;
  float senses = 0.0f;
  bool lerping = false;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

} // namespace game
