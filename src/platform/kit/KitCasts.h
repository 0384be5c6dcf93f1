#pragma once

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace kit {

// Ray and ball casts that look past a soldier's own colliders (its capsule, its bone
// hit zones, the gun in its hand): a shot, an aim check or a step never stops on the
// one who makes it.
class KitCasts {
public:
  // True when `object` is `self` or below it. An empty `self` owns nothing.
  static bool IsOwnedBy(const engine::GameObject* object, const engine::GameObject* self);

  // The nearest collider along the ray that is not `self`'s.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      const engine::GameObject* self, physics::RaycastHit& hit);
  // The first collider, not `self`'s, that a ball of `radius` meets when swept along
  // `direction`. `hit.distance` is measured from `origin`.
  static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask, const engine::GameObject* self, physics::RaycastHit& hit);
};

} // namespace kit
