#pragma once

#include "platform/physics/Pose.h"
#include "platform/physics/StaticGeometry.h"

#include <glm/glm.hpp>

namespace physics {

// Writes a shape's surface into StaticGeometry: points are given in the shape's own
// frame and land in the world through its pose.
class TriangleWriter {
public:
  TriangleWriter(StaticGeometry& out, const Pose& pose) : out(out), pose(pose) {}

  int Vertex(const glm::vec3& local);
  // Three vertices counter-clockwise seen from outside.
  void Triangle(int a, int b, int c);

  // A box of these half extents about the shape's centre.
  void Box(const glm::vec3& halfExtents);
  // A capsule along the shape's y axis: two half spheres of `radius` whose centres are
  // `halfLength` above and below the centre (0: a sphere). `axis` 0, 1, 2 turns the
  // length onto x, y or z.
  void Capsule(float radius, float halfLength, int axis);

private:
  StaticGeometry& out;
  Pose pose;
};

} // namespace physics
