#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <memory>
#include <vector>

namespace physics {

// A Bullet shape made from a collider, with the data it reads from (height samples,
// mesh arrays), which must live as long as the shape. The shape goes first.
struct BuiltShape {
  std::vector<float> floats;
  std::vector<int> ints;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;

  explicit operator bool() const { return shape != nullptr; }
  void Reset() {
    shape.reset();
    mesh.reset();
    floats.clear();
    ints.clear();
  }
};

} // namespace physics
