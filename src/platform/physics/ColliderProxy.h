#pragma once

#include "platform/physics/BuiltShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectRole.h"
#include "platform/physics/Pose.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace physics {

struct BodyProxy;

// The world's record of a collider in it.
struct ColliderProxy {
  Collider* collider = nullptr;
  std::uint64_t serial = 0; // order of arrival, for a stable order of events
  ObjectRole role;          // role.body: the body it moves with
  bool inCompound = false;  // part of its body's shape (else it has its own object)
  bool trigger = false;
  bool staticOnly = false;
  bool gone = false;   // destroyed: out of Bullet, waiting for its removal
  bool queued = false; // its place is to be worked out again (PhysicsWorld::Queue)

  BuiltShape shape;
  ShapeParams params{};
  glm::vec3 scale{0.0f};
  glm::mat4 shapeMatrix{0.0f}; // the object's world matrix when the scale was last read
  bool shapeFailed = false;    // the shape could not be made from these params

  // Its own Bullet object (a static collider, a trigger, a mesh on a body).
  std::unique_ptr<btCollisionObject> object;
  bool inBullet = false;
  glm::mat4 seenMatrix{0.0f}; // the object's world matrix when the pose was last taken
  // The object's transform version when its pose was last taken (own object), or when
  // its place in its body's shape was last worked out (part of a body).
  std::uint64_t seenVersion = ~std::uint64_t{0};
  Pose pose;  // the shape's pose in the world
  Pose local; // in a body's shape: its pose in the body's frame
};

} // namespace physics
