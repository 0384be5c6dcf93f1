#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace kit {

// One blow: a bullet, a blast, a fall.
struct Damage {
  float amount = 0.0f;
  engine::GameObject* sender = nullptr; // who fired it (may be empty)
  glm::vec3 hitPoint{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f}; // the way it travelled
  // Set by a damage receiver after it applied its multiplier, so that nothing
  // multiplies it twice.
  bool multiplied = false;
};

} // namespace kit
