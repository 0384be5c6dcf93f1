#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace physics {

class Collider;
class Rigidbody;

// Where a ray or a swept sphere met a collider. The pointers are valid until objects
// are next destroyed; keep a Ref to hold on to one longer.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f; // along the ray from its origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;       // the collider's body, or nullptr when static
  engine::GameObject* object = nullptr; // the collider's object

  // The tag of the object hit ("" for no hit).
  const std::string& Tag() const;
};

} // namespace physics
