#include "game/player/MouseLook.h"

#include "game/player/Touch_Pad.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// An angle in degrees brought into -180..180.
float Signed(float degrees) {
  const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  return (wrapped < 0.0f ? wrapped + 360.0f : wrapped) - 180.0f;
}

} // namespace

void MouseLook::Describe(engine::TypeDescription<MouseLook>& d) {
  d.Field("turnHorizontally", &MouseLook::turnHorizontally);
  d.Field("turnVertically", &MouseLook::turnVertically);
  d.Field("sensitivityX", &MouseLook::sensitivityX);
  d.Field("sensitivityY", &MouseLook::sensitivityY);
  d.Field("minimumY", &MouseLook::minimumY);
  d.Field("maximumY", &MouseLook::maximumY);
}
REGISTER_COMPONENT(MouseLook);

// The tilt starts from the way the object was placed.
void MouseLook::OnStart() {
  verticalAngle = std::clamp(-Signed(GetTransform().LocalEulerAngles().x), minimumY, maximumY);
}

void MouseLook::OnUpdate() {
  Touch_Pad* pad = Touch_Pad::dragPad.Get();
  if (pad == nullptr) {
    return;
  }
  engine::Transform& self = GetTransform();
  // Only the axes it turns are taken from the pad: a value read here is gone for others.
  if (!turnVertically) {
    if (turnHorizontally) {
      self.Rotate(glm::vec3(0.0f, pad->HorizontalValue() * sensitivityX, 0.0f));
    }
    return;
  }
  float yaw = self.LocalEulerAngles().y;
  if (turnHorizontally) {
    yaw += pad->HorizontalValue() * sensitivityX;
  }
  verticalAngle = std::clamp(verticalAngle + pad->VerticalValue() * sensitivityY, minimumY, maximumY);
  self.SetLocalEulerAngles(glm::vec3(-verticalAngle, yaw, 0.0f));
}

} // namespace game
