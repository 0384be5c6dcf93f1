#pragma once

#include "platform/nav/NavMeshPathStatus.h"

#include <glm/glm.hpp>
#include <vector>

namespace nav {

// A walk over the mesh: the corners from the start (first) to where the walk ends
// (last; the goal itself when the path is complete).
struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::None;
  std::vector<glm::vec3> corners;

  // The length of the walk, corner to corner.
  float Length() const;
};

} // namespace nav
