#pragma once

#include <glm/glm.hpp>

namespace nav {

// The answer of a point or ray query on the mesh.
//   SamplePosition: hit when a point of the mesh lies within reach; position is the
//   nearest one, distance how far it is from the point asked about.
//   Raycast: hit when the walk along the mesh is stopped by the edge of the mesh
//   before the end; position is where it stops, normal the edge's outward facing
//   (across the ground), distance how far it got.
struct NavMeshHit {
  bool hit = false;
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

} // namespace nav
