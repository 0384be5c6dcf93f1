#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

// What a camera (or the sun's shadow map) sees: the six planes of a view-projection
// matrix, each facing in. A box or ball wholly outside one plane is out of view and
// need not be drawn; one that is partly in, or that only comes near a corner, counts
// as in view (the test errs on drawing).
class ViewFrustum {
public:
  static ViewFrustum FromMatrix(const glm::mat4& viewProjection);

  bool TouchesSphere(const glm::vec3& centre, float radius) const;
  // An axis-aligned box from `min` to `max` in the world.
  bool TouchesBox(const glm::vec3& min, const glm::vec3& max) const;

private:
  std::array<glm::vec4, 6> planes{}; // xyz the inward normal, w the offset
};

} // namespace engine
