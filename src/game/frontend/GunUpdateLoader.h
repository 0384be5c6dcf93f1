#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// On every gun model of the loadout menu: the gun's six stats, which glide onto the
// menu's gun sliders while the model is shown. All gun loaders share one progress `t`,
// so a model shown in the middle of another's glide finishes sooner.
class GunUpdateLoader : public engine::Component {
public:
  static void Describe(engine::TypeDescription<GunUpdateLoader>& d);

  static inline engine::ClassWide<float> t{0.0f};

  float damage = 0.0f;
  float fireRate = 0.0f;
  float accuracy = 0.0f;
  float mobility = 0.0f;
  float range = 0.0f;
  float control = 0.0f;
  bool lerping = false;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

} // namespace game
