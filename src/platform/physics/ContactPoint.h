#pragma once

#include <glm/glm.hpp>

namespace physics {

class Collider;

// One point where two solid colliders touch, seen from one of them.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from the other collider towards this one
  float separation = 0.0f; // negative while they press into each other
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

} // namespace physics
