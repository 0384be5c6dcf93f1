/*
 * Turns authored triangle lists into a Bullet collision shape and into static geometry. Both paths
 * run the same check first, so a bad list raises before anything is written. The shape path scales
 * vertices itself, while the geometry path also hands the writer the shape's pose.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/TypeDescription.h"
#include "platform/physics/BuiltShape.h"
#include "platform/physics/TriangleWriter.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <stdexcept>
#include <string>

namespace physics {

void MeshCollider::Describe(engine::TypeDescription<MeshCollider>& d) {
  d.Base<Collider>();
  d.Field("vertices", &MeshCollider::vertices);
  d.Field("triangles", &MeshCollider::triangles);
  d.Operation("Refresh", &MeshCollider::Refresh);
}
REGISTER_COMPONENT(MeshCollider);

ShapeParams MeshCollider::Params() const {
  // Moving a vertex in place leaves both counts as they were; only the revision, raised by
  // Refresh, then makes the result differ.
  return {static_cast<float>(vertices.size()),
          static_cast<float>(triangles.size()),
          static_cast<float>(revision),
          0,
          0,
          0,
          0,
          0};
}

// An empty list passes; 7 indices throw, since 7 % 3 is 1.
void MeshCollider::Check() const {
  if (triangles.size() % 3 != 0) {
    throw std::out_of_range("MeshCollider triangles should hold three vertex indices each, not " +
                            std::to_string(triangles.size()) + " in all");
  }
  for (int index : triangles) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      throw std::out_of_range("MeshCollider triangle index " + std::to_string(index) + " is beyond its " +
                              std::to_string(vertices.size()) + " vertices");
    }
  }
}

void MeshCollider::BuildShape(const glm::vec3& scale, BuiltShape& out) const {
  Check();
  if (triangles.empty()) {
    return; // nothing to collide with
  }
  out.floats.reserve(vertices.size() * 3);
  for (const glm::vec3& v : vertices) {
    const glm::vec3 s = v * scale;
    out.floats.insert(out.floats.end(), {s.x, s.y, s.z});
  }
  out.ints = triangles;
  // Bullet keeps pointers into these arrays rather than copying them, so `out` must hold both,
  // unresized, as long as the shape lives.
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.ints.size() / 3), out.ints.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices.size()), out.floats.data(), static_cast<int>(3 * sizeof(float)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

void MeshCollider::AppendTriangles(StaticGeometry& out) const {
  Check();
  const glm::vec3 scale = ShapeScale();
  TriangleWriter writer(out, ShapePose());
  // Taken before any vertex is written: with 100 already in `out`, index 2 becomes 102.
  const int first = static_cast<int>(out.vertices.size());
  for (const glm::vec3& v : vertices) {
    writer.Vertex(v * scale);
  }
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    writer.Triangle(first + triangles[t], first + triangles[t + 1], first + triangles[t + 2]);
  }
}

} // namespace physics
