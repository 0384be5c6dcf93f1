#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/physics/Pose.h"

#include <array>
#include <glm/glm.hpp>

namespace physics {

class Rigidbody;
struct BuiltShape;
struct ColliderProxy;
struct StaticGeometry;

// The numbers a collider's shape is made from. The world remakes the shape when they
// (or the object's scale) change, so fields can be changed at run time.
using ShapeParams = std::array<float, 8>;

// A solid shape or a trigger area on an object. It is in the physics world while it is
// enabled on an active object; it moves with the nearest Rigidbody on its object or
// above it, or stands still (static) when there is none, following its transform when
// code moves it. Contact and trigger events go to the ContactHandler components of its
// object (and of its body's object).
class Collider : public engine::Component {
public:
  static void Describe(engine::TypeDescription<Collider>& d);
  ~Collider() override;

  bool isTrigger = false;

  // The body it moves with, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;
  // In the physics world now: enabled, on an active object, not destroyed.
  bool InWorld() const { return proxy != nullptr && !IsDestroyed(); }

  // What the world needs of a shape. Shapes that can only stand still (meshes,
  // terrains) never join a moving body's shape; on a moving body they follow it
  // without pushing anything.
  virtual bool StaticOnly() const { return false; }
  virtual ShapeParams Params() const = 0;
  // The scale the shape is made at (the object's scale in the world).
  virtual glm::vec3 ShapeScale() const;
  // The Bullet shape at `scale`, centred on ShapePose().
  virtual void BuildShape(const glm::vec3& scale, BuiltShape& out) const = 0;
  // Where the shape's centre sits in the world.
  virtual Pose ShapePose() const;
  // Its offset from the object's origin in the object's own axes (before scale).
  virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }
  // Its solid surface as world triangles, counter-clockwise seen from outside.
  virtual void AppendTriangles(StaticGeometry& out) const = 0;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  ColliderProxy* proxy = nullptr; // the world's record while it is in the world
};

} // namespace physics
