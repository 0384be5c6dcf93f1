#pragma once

#include "platform/physics/ContactPoint.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace physics {

class Collider;
class Rigidbody;

// Two solid colliders touching, as one of them sees it: the other collider, its body
// and object, where they touch and how hard. Valid for the call it is handed to.
struct Collision {
  Collider* collider = nullptr;             // the other one
  Rigidbody* rigidbody = nullptr;           // the other one's body, or nullptr when static
  engine::GameObject* gameObject = nullptr; // the other collider's object
  Collider* thisCollider = nullptr;
  std::vector<ContactPoint> contacts; // empty on exit
  glm::vec3 relativeVelocity{0.0f};   // the other's velocity less this one's
  glm::vec3 impulse{0.0f};            // the push that kept them apart in this step
};

} // namespace physics
