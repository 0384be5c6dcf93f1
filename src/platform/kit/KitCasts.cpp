#include "platform/kit/KitCasts.h"

#include "platform/engine/GameObject.h"

namespace kit {
namespace {
// How far a cast steps past one of the caster's own colliders before it looks again.
constexpr float kStepPast = 0.01f;
constexpr int kMaxOwnHits = 16;
} // namespace

bool KitCasts::IsOwnedBy(const engine::GameObject* object, const engine::GameObject* self) {
  return self != nullptr && object != nullptr && (object == self || object->IsChildOf(*self));
}

bool KitCasts::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                       const engine::GameObject* self, physics::RaycastHit& hit) {
  if (self == nullptr) {
    return physics::Physics::Raycast(origin, direction, maxDistance, layerMask, hit);
  }
  for (const physics::RaycastHit& h : physics::Physics::RaycastAll(origin, direction, maxDistance, layerMask)) {
    if (!IsOwnedBy(h.object, self)) {
      hit = h;
      return true;
    }
  }
  return false;
}

bool KitCasts::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                          std::uint32_t layerMask, const engine::GameObject* self, physics::RaycastHit& hit) {
  if (glm::length(direction) < 1e-9f) {
    return false;
  }
  const glm::vec3 dir = glm::normalize(direction);
  float travelled = 0.0f;
  for (int tries = 0; tries < kMaxOwnHits && travelled < maxDistance; ++tries) {
    physics::RaycastHit h;
    if (!physics::Physics::SphereCast(origin + dir * travelled, radius, dir, maxDistance - travelled, layerMask, h)) {
      return false;
    }
    if (!IsOwnedBy(h.object, self)) {
      h.distance += travelled;
      hit = h;
      return true;
    }
    // Started clear of it and met it: go on from just past the meeting point, where
    // the ball overlaps it and the next cast passes it over.
    travelled += h.distance + kStepPast;
  }
  return false;
}

} // namespace kit
