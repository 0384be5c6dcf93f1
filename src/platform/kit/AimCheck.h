#pragma once

#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace kit {

// What the aim check found when the aim last updated: the nearest object along the
// aim from the camera (not the soldier itself), and where the aim points.
struct AimCheck {
  engine::Ref<engine::GameObject> nearest; // empty: nothing within range
  glm::vec3 point{0.0f};                   // the hit, or the far end of the aim
  float distance = 0.0f;
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

} // namespace kit
