#pragma once

#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace engine {
class GameObject;
}

namespace physics {

class Collider;

// Questions game code asks of the physics world: what a ray or a swept ball meets,
// what lies within a ball. Layer masks take GameObject::layer: bit (1 << layer).
// Trigger areas are passed over unless `includeTriggers` is set. Queries see the scene
// as it is now: colliders that came or went and objects moved by code are seen at once;
// a changed size or centre counts from the next physics step (or SyncTransforms).
// `ignore` (where given) names an object whose colliders, and those of every object
// below it, the query passes over before it tests any shape against them: a soldier's
// casts look past its own capsule, hit zones and gun.
class Physics {
public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  // Colliders on this layer stop bodies but no shot, aim, sight or camera query: the
  // invisible walls at the edge of a base are on it.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr std::uint32_t kDefaultQueryLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  static std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

  // The nearest collider along the ray within maxDistance; false when there is none.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, bool includeTriggers = false, const engine::GameObject* ignore = nullptr);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kNoLimit);
  // Every collider along the ray, once each at its nearest point, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kNoLimit, std::uint32_t layerMask = kAllLayers,
                                            bool includeTriggers = false);
  // A ball of `radius` swept from origin along direction: the first collider it meets.
  // `distance` is how far the ball's centre travelled. Colliders the ball overlaps where
  // it starts are passed over.
  static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers = false,
                         const engine::GameObject* ignore = nullptr);
  // The colliders that overlap the ball, each once, in the order they came into the world.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask = kAllLayers, bool includeTriggers = false);

  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);
  // Takes in at once what changed in the scene (the queries do it themselves).
  static void SyncTransforms();
  // Takes in what moved since the last query or step, as the next query would. Where
  // Bullet's tree of bounds is brought up to date changes which pairs it finds, and so
  // the order the solver meets contacts in: run before each frame, this keeps the
  // queries asked between frames (the autopilot's sight, the window's) from steering the
  // simulation, so that a replay, which asks none, goes the way its run went.
  static void SyncMoved();
};

} // namespace physics
