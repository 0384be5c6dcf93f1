/*
 * Applies each frame's turn to both position and rotation, so the object keeps its distance from
 * the target and the same side towards it.
 */
#include "game/ambience/RotateAround.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void RotateAround::Describe(engine::TypeDescription<RotateAround>& d) {
  d.Field("target", &RotateAround::target);
  d.Field("speed", &RotateAround::speed);
}
REGISTER_COMPONENT(RotateAround);

void RotateAround::OnUpdate() {
  engine::GameObject* centre = target.Get();
  if (centre == nullptr) {
    return;
  }
  const glm::quat turn =
      glm::angleAxis(glm::radians(speed * static_cast<float>(engine::Time::DeltaTime())), glm::vec3(0, 1, 0));
  engine::Transform& t = GetTransform();
  const glm::vec3 pivot = centre->transform.Position();
  // Turns the offset from the pivot, not the position itself; at speed 90, a 0.5 s frame turns it
  // 45 degrees.
  t.SetPosition(pivot + turn * (t.Position() - pivot));
  t.SetRotation(turn * t.Rotation());
}

} // namespace game
