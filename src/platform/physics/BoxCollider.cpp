/*
 * Describes a box by centre and full size, and turns it into a Bullet box for the simulation or
 * into world triangles for static geometry. Both work with half extents and ignore the sign of
 * size and scale.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/TypeDescription.h"
#include "platform/physics/BuiltShape.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/TriangleWriter.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace physics {
namespace {
constexpr float kThinnest = 1e-4f;
}

void BoxCollider::Describe(engine::TypeDescription<BoxCollider>& d) {
  d.Base<Collider>();
  d.Field("center", &BoxCollider::center);
  d.Field("size", &BoxCollider::size, engine::FieldRange::Above(0));
}
REGISTER_COMPONENT(BoxCollider);

ShapeParams BoxCollider::Params() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

void BoxCollider::BuildShape(const glm::vec3& scale, BuiltShape& out) const {
  // A size of 2 at scale -3 gives a half extent of 3; a size of 0 gives kThinnest, so the shape
  // keeps some thickness.
  const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kThinnest));
  out.shape = std::make_unique<btBoxShape>(ToBullet(half));
}

void BoxCollider::AppendTriangles(StaticGeometry& out) const {
  TriangleWriter(out, ShapePose()).Box(glm::abs(size * ShapeScale()) * 0.5f);
}

} // namespace physics
