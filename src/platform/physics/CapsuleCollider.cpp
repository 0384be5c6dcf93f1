/*
 * Describes a capsule by radius, end-to-end height and axis, and makes a Bullet shape or world
 * triangles from it. Both paths take their measures from RadiusAt and HeightAt, so they agree on
 * the scaled size.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/TypeDescription.h"
#include "platform/physics/BuiltShape.h"
#include "platform/physics/TriangleWriter.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <cmath>

namespace physics {
namespace {
constexpr float kSmallest = 1e-4f;
}

void CapsuleCollider::Describe(engine::TypeDescription<CapsuleCollider>& d) {
  d.Base<Collider>();
  d.Field("center", &CapsuleCollider::center);
  d.Field("radius", &CapsuleCollider::radius, engine::FieldRange::Above(0));
  d.Field("height", &CapsuleCollider::height, engine::FieldRange::AtLeast(0));
  d.Field("axis", &CapsuleCollider::axis);
}
REGISTER_COMPONENT(CapsuleCollider);

int CapsuleCollider::Axis() const {
  // An axis out of range falls back to the nearest valid one, which keeps the indexing by axis
  // within the vector.
  return std::clamp(axis, 0, 2);
}

// Takes the larger scale of the two axes across. With axis 1, radius 0.5 and scale (2, 3, -4),
// that is 4, so the radius becomes 2; a height of 2 becomes 6 in HeightAt.
float CapsuleCollider::RadiusAt(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const int a = Axis();
  const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  return std::max(std::abs(radius) * across, kSmallest);
}

float CapsuleCollider::HeightAt(const glm::vec3& scale) const {
  // Never shorter than its own two half spheres.
  return std::max(std::abs(height * scale[Axis()]), 2.0f * RadiusAt(scale));
}

float CapsuleCollider::WorldRadius() const {
  return RadiusAt(ShapeScale());
}

float CapsuleCollider::WorldHeight() const {
  return HeightAt(ShapeScale());
}

ShapeParams CapsuleCollider::Params() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(axis), 0, 0};
}

void CapsuleCollider::BuildShape(const glm::vec3& scale, BuiltShape& out) const {
  const float r = RadiusAt(scale);
  // Cannot be negative, as HeightAt returns at least two radii. A height of 6 and a radius of 2
  // leave 2 between the centres.
  const float between = HeightAt(scale) - 2.0f * r; // Bullet's height: between the sphere centres
  switch (Axis()) {
  case 0:
    out.shape = std::make_unique<btCapsuleShapeX>(r, between);
    break;
  case 2:
    out.shape = std::make_unique<btCapsuleShapeZ>(r, between);
    break;
  default:
    out.shape = std::make_unique<btCapsuleShape>(r, between);
    break;
  }
}

void CapsuleCollider::AppendTriangles(StaticGeometry& out) const {
  const glm::vec3 scale = ShapeScale();
  const float r = RadiusAt(scale);
  // The writer gets half the distance between the sphere centres: 0.5 * 6 - 2 = 1.
  TriangleWriter(out, ShapePose()).Capsule(r, 0.5f * HeightAt(scale) - r, Axis());
}

} // namespace physics
