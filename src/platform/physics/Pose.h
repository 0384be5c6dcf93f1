#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace physics {

// A place in the world without scale: where a shape or a body sits.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  glm::vec3 TransformPoint(const glm::vec3& local) const { return position + rotation * local; }
  Pose operator*(const Pose& local) const { return Pose{TransformPoint(local.position), rotation * local.rotation}; }
  Pose Inverse() const {
    const glm::quat inverse = glm::inverse(rotation);
    return Pose{inverse * -position, inverse};
  }
  bool operator==(const Pose& other) const = default;
};

} // namespace physics
