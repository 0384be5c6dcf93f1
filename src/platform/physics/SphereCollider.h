#pragma once

#include "platform/physics/Collider.h"

namespace physics {

// A ball of `radius` about `center`; the radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
  static void Describe(engine::TypeDescription<SphereCollider>& d);

  glm::vec3 center{0.0f};
  float radius = 0.5f;

  // The radius in the world.
  float WorldRadius() const;

  ShapeParams Params() const override;
  void BuildShape(const glm::vec3& scale, BuiltShape& out) const override;
  glm::vec3 LocalCenter() const override { return center; }
  void AppendTriangles(StaticGeometry& out) const override;
};

} // namespace physics
