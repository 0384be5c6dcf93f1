/*
 * Builds a ball's Bullet shape and its triangles, both with the radius scaled by the largest axis
 * and held above a small floor.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/TypeDescription.h"
#include "platform/physics/BuiltShape.h"
#include "platform/physics/TriangleWriter.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

namespace physics {
namespace {
constexpr float kSmallest = 1e-4f;

float Largest(const glm::vec3& s) {
  return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
} // namespace

void SphereCollider::Describe(engine::TypeDescription<SphereCollider>& d) {
  d.Base<Collider>();
  d.Field("center", &SphereCollider::center);
  d.Field("radius", &SphereCollider::radius, engine::FieldRange::Above(0));
}
REGISTER_COMPONENT(SphereCollider);

// The ball stays round under uneven scale: radius 0.5 at scale (1, -3, 2) gives 0.5 * 3 = 1.5.
// Signs are dropped, and a zero radius ends at kSmallest.
float SphereCollider::WorldRadius() const {
  return std::max(std::abs(radius) * Largest(ShapeScale()), kSmallest);
}

ShapeParams SphereCollider::Params() const {
  return {center.x, center.y, center.z, radius, 0, 0, 0, 0};
}

// Uses the scale handed in, not ShapeScale(), so the formula must stay the same as in WorldRadius.
void SphereCollider::BuildShape(const glm::vec3& scale, BuiltShape& out) const {
  out.shape = std::make_unique<btSphereShape>(std::max(std::abs(radius) * Largest(scale), kSmallest));
}

void SphereCollider::AppendTriangles(StaticGeometry& out) const {
  TriangleWriter(out, ShapePose()).Capsule(WorldRadius(), 0.0f, 1);
}

} // namespace physics
