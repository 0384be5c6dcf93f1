#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// Pins a weapon model to its mount: every frame its local position and rotation are
// put back to none, whatever an animation or a pick-up left there.
class ResetWeaponTransform : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ResetWeaponTransform>& d);

protected:
  void OnUpdate() override;
};

} // namespace game
