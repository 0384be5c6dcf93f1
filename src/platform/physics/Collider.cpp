/*
 * Ties a collider component to the physics world: enabling adds it, disabling removes it, and
 * destruction makes the world forget it. The proxy pointer links it to the world's record and is
 * null while there is none.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace physics {

void Collider::Describe(engine::TypeDescription<Collider>& d) {
  d.Field("isTrigger", &Collider::isTrigger);
}

Collider::~Collider() {
  // Also when it left the world already: a contact call may still be queued for it.
  PhysicsWorld::ForgetCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (proxy != nullptr && proxy->role.body != nullptr) {
    return proxy->role.body->rigidbody;
  }
  return nullptr;
}

glm::vec3 Collider::ShapeScale() const {
  return glm::abs(GetTransform().LossyScale());
}

Pose Collider::ShapePose() const {
  const engine::Transform& t = GetTransform();
  const glm::quat rotation = t.Rotation();
  // The signed scale is used here, unlike in ShapeScale: a centre at x = 1 under a scale of -2
  // lies at -2 along the object's x axis, so mirrored objects keep their shape on the right side.
  return Pose{t.Position() + rotation * (LocalCenter() * t.LossyScale()), rotation};
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) {
    world->Add(*this);
  }
}

void Collider::OnDisable() {
  // Without a record there is nothing to take out.
  if (proxy == nullptr) {
    return;
  }
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) {
    world->Remove(*this);
  }
}

} // namespace physics
