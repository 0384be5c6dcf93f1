#pragma once

#include "platform/physics/Collider.h"

namespace physics {

// A box of `size` about `center`, in the object's axes and scaled with it.
class BoxCollider : public Collider {
public:
  static void Describe(engine::TypeDescription<BoxCollider>& d);

  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  ShapeParams Params() const override;
  void BuildShape(const glm::vec3& scale, BuiltShape& out) const override;
  glm::vec3 LocalCenter() const override { return center; }
  void AppendTriangles(StaticGeometry& out) const override;
};

} // namespace physics
