#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kit {

class ShooterInput;

// Turns the soldier's head toward where it aims, within `maxYaw` to either side and
// `maxPitch` up or down of straight ahead, easing there at `speed` (share per second).
// It runs after the animation (late update); switched off, the head goes back to its
// own pose.
class HeadTrack : public engine::Component {
public:
  static void Describe(engine::TypeDescription<HeadTrack>& d);

  engine::Ref<engine::GameObject> head;
  engine::Ref<ShooterInput> shooterInput; // empty: the one on this object
  float maxYaw = 70.0f;
  float maxPitch = 40.0f;
  float speed = 8.0f;

  // Degrees the head is turned now (yaw, pitch).
  glm::vec2 Turn() const { return turn; }

protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDisable() override;

private:
  glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 turn{0.0f};
  bool hasRest = false;
};

} // namespace kit
