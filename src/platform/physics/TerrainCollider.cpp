/*
 * Presents the terrain on the same object as a Bullet height field and, for static geometry, as
 * triangles. Both take the same samples, clamped to 0..1 and multiplied by the terrain's height,
 * so the two surfaces agree. With no terrain there is neither shape nor triangles.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/Terrain.h"
#include "platform/physics/BuiltShape.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/TriangleWriter.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>

namespace physics {

void TerrainCollider::Describe(engine::TypeDescription<TerrainCollider>& d) {
  d.Base<Collider>();
  d.Operation("Refresh", &TerrainCollider::Refresh);
}
REGISTER_COMPONENT(TerrainCollider);

const engine::Terrain* TerrainCollider::Ground() const {
  return GetComponent<engine::Terrain>();
}

// The leading 1 tells a terrain from none. Height samples are not among the values, so a change of
// heights alone shows only through revision, which Refresh raises.
ShapeParams TerrainCollider::Params() const {
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return {0, 0, 0, 0, 0, 0, 0, 0};
  }
  return {1,
          ground->size.x,
          ground->size.y,
          ground->size.z,
          static_cast<float>(ground->Resolution()),
          static_cast<float>(revision),
          0,
          0};
}

Pose TerrainCollider::ShapePose() const {
  // Bullet centres a height field on the middle of its bounds.
  const engine::Terrain* ground = Ground();
  const glm::vec3 size = ground != nullptr ? ground->size : glm::vec3(0.0f);
  // An object at (10, 0, 20) with size (100, 30, 100) gets its centre at (60, 15, 70).
  return Pose{GetTransform().Position() + 0.5f * size, glm::quat(1, 0, 0, 0)};
}

void TerrainCollider::BuildShape(const glm::vec3&, BuiltShape& out) const {
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return; // no ground yet: the world tries again when one is added
  }
  const int n = ground->Resolution();
  const glm::vec3 size = ground->size;
  // Bullet keeps a pointer to these heights, not a copy, so they must live as long as the shape
  // and not be resized after it is made. Rows run along z, with x changing fastest.
  out.floats.resize(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      out.floats[static_cast<std::size_t>(j) * n + i] = std::clamp(ground->Sample(i, j), 0.0f, 1.0f) * size.y;
    }
  }
  // The bounds 0 and size.y must match the clamped heights: Bullet centres the field between them,
  // and ShapePose counts on that with its half size.
  auto field = std::make_unique<btHeightfieldTerrainShape>(n, n, out.floats.data(), 0.0f, size.y, 1, false);
  // Bullet sets samples one unit apart, and n samples span n - 1 cells: 5 samples over 100 metres
  // need a scale of 25. Heights are already in metres, hence 1 for y.
  field->setLocalScaling(btVector3(size.x / static_cast<float>(n - 1), 1.0f, size.z / static_cast<float>(n - 1)));
  out.shape = std::move(field);
}

void TerrainCollider::AppendTriangles(StaticGeometry& out) const {
  const engine::Terrain* ground = Ground();
  if (ground == nullptr) {
    return;
  }
  const int n = ground->Resolution();
  const glm::vec3 size = ground->size;
  TriangleWriter writer(out, Pose{GetTransform().Position(), glm::quat(1, 0, 0, 0)});
  // Other colliders may have written before, so indices start at the current count: with 8
  // vertices there and n = 3, sample (1, 2) is 8 + 2 * 3 + 1 = 15.
  const int first = static_cast<int>(out.vertices.size());
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      writer.Vertex(glm::vec3(size.x * static_cast<float>(i) / static_cast<float>(n - 1),
                              std::clamp(ground->Sample(i, j), 0.0f, 1.0f) * size.y,
                              size.z * static_cast<float>(j) / static_cast<float>(n - 1)));
    }
  }
  auto at = [&](int i, int j) { return first + j * n + i; };
  // Each cell split from (i+1, j) to (i, j+1), as the collision shape splits it.
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      // Going along +z first and +x second makes the face point up.
      writer.Triangle(at(i, j), at(i, j + 1), at(i + 1, j));
      writer.Triangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
    }
  }
}

} // namespace physics
