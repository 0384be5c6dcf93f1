#pragma once

#include "platform/physics/Collider.h"

namespace physics {

// A capsule about `center`: `height` from end to end (the two half spheres included)
// along `axis` (0 x, 1 y, 2 z). The height follows the object's scale along that axis,
// the radius the larger of the other two.
class CapsuleCollider : public Collider {
public:
  static void Describe(engine::TypeDescription<CapsuleCollider>& d);

  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int axis = 1;

  // Radius and end-to-end height in the world.
  float WorldRadius() const;
  float WorldHeight() const;

  ShapeParams Params() const override;
  void BuildShape(const glm::vec3& scale, BuiltShape& out) const override;
  glm::vec3 LocalCenter() const override { return center; }
  void AppendTriangles(StaticGeometry& out) const override;

private:
  int Axis() const;
  float RadiusAt(const glm::vec3& scale) const;
  float HeightAt(const glm::vec3& scale) const;
};

} // namespace physics
