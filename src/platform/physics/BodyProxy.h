#pragma once

#include "platform/physics/ObjectRole.h"
#include "platform/physics/Pose.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace physics {

struct ColliderProxy;

// The world's record of a Rigidbody in it.
struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::uint64_t serial = 0;
  ObjectRole role;
  bool gone = false;

  // The Bullet body and its shape: a compound of the solid colliders that move with it.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> children; // in the compound's child order
  bool inBullet = false;
  bool rebuild = true; // the set of children or their shapes changed

  // Where its centre of mass sits in its object's frame.
  glm::vec3 centerOfMass{0.0f};
  // The object's pose when the world last took or wrote it: a different one means code
  // moved it.
  Pose seenPose;
  // The object's transform version when its parts' places were last worked out.
  std::uint64_t partsVersion = ~std::uint64_t{0};
  std::uint64_t placedBy = 0;     // the query that last placed it
  glm::vec3 velocityBefore{0.0f}; // at the start of the last step

  // The settings the Bullet body has now.
  float mass = -1.0f;
  bool kinematic = false;
  bool gravity = true;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  bool freezeRotation = false;

  bool Dynamic() const { return !kinematic; }
};

} // namespace physics
