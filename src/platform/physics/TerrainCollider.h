#pragma once

#include "platform/physics/Collider.h"

namespace engine {
class Terrain;
}

namespace physics {

// The ground of the engine::Terrain on the same object, as the terrain lays it out:
// from the object's position, size.x by size.z metres, heights 0 to size.y (rotation
// and scale of the object do not apply). It never moves with a body.
class TerrainCollider : public Collider {
public:
  static void Describe(engine::TypeDescription<TerrainCollider>& d);

  // Makes the world read the height field again (after Terrain::SetHeights).
  void Refresh() { ++revision; }

  bool StaticOnly() const override { return true; }
  ShapeParams Params() const override;
  glm::vec3 ShapeScale() const override { return glm::vec3(1.0f); }
  void BuildShape(const glm::vec3& scale, BuiltShape& out) const override;
  Pose ShapePose() const override;
  void AppendTriangles(StaticGeometry& out) const override;

private:
  const engine::Terrain* Ground() const;
  int revision = 0;
};

} // namespace physics
