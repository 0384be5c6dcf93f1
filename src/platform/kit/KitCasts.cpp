#include "platform/kit/KitCasts.h"

#include "platform/engine/GameObject.h"

namespace kit {

bool KitCasts::IsOwnedBy(const engine::GameObject* object, const engine::GameObject* self) {
  return self != nullptr && object != nullptr && (object == self || object->IsChildOf(*self));
}

bool KitCasts::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                       const engine::GameObject* self, physics::RaycastHit& hit) {
  // The first blocking hit is all a shot or a sight line needs; the caster's own
  // colliders are left out before any shape is tested.
  return physics::Physics::Raycast(origin, direction, maxDistance, layerMask, hit, false, self);
}

bool KitCasts::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                          std::uint32_t layerMask, const engine::GameObject* self, physics::RaycastHit& hit) {
  if (glm::length(direction) < 1e-9f) {
    return false;
  }
  return physics::Physics::SphereCast(origin, radius, glm::normalize(direction), maxDistance, layerMask, hit, false,
                                      self);
}

} // namespace kit
