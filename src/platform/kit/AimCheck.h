#pragma once

#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace kit {

// What the aim check found when the aim last updated. The aim is a ray from the camera
// through the reticle (from the soldier's eyes without a camera); `nearest` is the
// nearest object along it (not the soldier itself). `point` is where shots go: the
// aim's hit, or with the aim assist the hit zone of a target close by, or the far end
// of the aim. `shotHit` is what a shot fired now would hit first on its line from the
// muzzle of the drawn gun to `point`, within the gun's range (without a drawn gun the
// line from the aim's origin), and `target` the living target it belongs to, if any:
// the lock shows it, and a shot fired now hits it.
struct AimCheck {
  engine::Ref<engine::GameObject> nearest; // empty: nothing within range
  glm::vec3 point{0.0f};                   // the hit, or the far end of the aim
  float distance = 0.0f;
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  bool assisted = false; // `point` was moved onto a target by the aim assist
  engine::Ref<engine::GameObject> shotHit;
  engine::Ref<engine::GameObject> target;
};

} // namespace kit
