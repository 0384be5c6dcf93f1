#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kit {

class ThirdPersonController;

// Shows the soldier's stance on its skeleton while the soldier has no animations:
// crouched, the skeleton is shortened to `crouchHeight` of its height; lying down,
// to `proneHeight`. It eases into a new stance at `blendSpeed` (share of the way a
// second), so a stance change reads as a movement rather than a jump.
class StancePose : public engine::Component {
public:
  static void Describe(engine::TypeDescription<StancePose>& d);

  // Authored.
  engine::Ref<engine::GameObject> skeleton;
  engine::Ref<ThirdPersonController> controller; // empty: the one on this object
  float crouchHeight = 0.65f;
  float proneHeight = 0.3f;
  float blendSpeed = 8.0f;

  // The share of its standing height the skeleton has now.
  float Height() const { return height; }

protected:
  void OnLateUpdate() override;

private:
  float height = 1.0f;
};

} // namespace kit
