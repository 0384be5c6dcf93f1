#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace physics {

// A solid surface of authored triangles (three vertex indices each, counter-clockwise
// seen from outside), in the object's axes and scaled with it. It only ever stands
// still: on a moving body it follows the body without pushing anything.
class MeshCollider : public Collider {
public:
  static void Describe(engine::TypeDescription<MeshCollider>& d);

  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;

  // Makes the world read the mesh again after its lists were changed in place.
  void Refresh() { ++revision; }

  bool StaticOnly() const override { return true; }
  ShapeParams Params() const override;
  // Raises std::out_of_range when the triangle list does not fit the vertices.
  void BuildShape(const glm::vec3& scale, BuiltShape& out) const override;
  void AppendTriangles(StaticGeometry& out) const override;

private:
  void Check() const;
  int revision = 0;
};

} // namespace physics
