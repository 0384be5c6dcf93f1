/*
 * Passes requests for motion either to Bullet or to pending members, depending on whether the
 * world has taken the body in. Enabling the component hands it to its engine's world, and from
 * then on Body() picks the path: with a live Bullet body, speeds and forces go straight to it;
 * without one, they gather in the pending members. Kinematic bodies take move targets instead,
 * while dynamic ones are moved through their transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeDescription.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

void Rigidbody::Describe(engine::TypeDescription<Rigidbody>& d) {
  d.Field("mass", &Rigidbody::mass);
  d.Field("isKinematic", &Rigidbody::isKinematic);
  d.Field("useGravity", &Rigidbody::useGravity);
  d.Field("drag", &Rigidbody::drag);
  d.Field("angularDrag", &Rigidbody::angularDrag);
  d.Field("freezeRotation", &Rigidbody::freezeRotation);
  d.Operation("SetKinematic", &Rigidbody::SetKinematic);
}
REGISTER_COMPONENT(Rigidbody);

// A proxy still set means a world still refers to this component, so it has to let go before the
// memory does.
Rigidbody::~Rigidbody() {
  if (proxy != nullptr) {
    PhysicsWorld::ForgetBody(*this);
  }
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) {
    world->Add(*this);
  }
}

void Rigidbody::OnDisable() {
  if (proxy == nullptr) {
    return;
  }
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) {
    world->Remove(*this);
  }
}

// Null before the world takes the component in and also once its proxy is marked gone; callers use
// their fallback in both cases.
btRigidBody* Rigidbody::Body() const {
  return proxy != nullptr && !proxy->gone ? proxy->body.get() : nullptr;
}

glm::vec3 Rigidbody::Velocity() const {
  if (btRigidBody* body = Body()) {
    return ToGlm(body->getLinearVelocity());
  }
  return pendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (btRigidBody* body = Body()) {
    // Tests the proxy's flag, not isKinematic: the field may have changed since the world last
    // took it in. A kinematic body's request is dropped, not kept as pending.
    if (!proxy->kinematic) {
      body->setLinearVelocity(ToBullet(velocity));
    }
    return;
  }
  pendingVelocity = velocity;
}

glm::vec3 Rigidbody::AngularVelocity() const {
  if (btRigidBody* body = Body()) {
    return ToGlm(body->getAngularVelocity());
  }
  return pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (btRigidBody* body = Body()) {
    if (!proxy->kinematic && !freezeRotation) {
      body->setAngularVelocity(ToBullet(velocity));
    }
    return;
  }
  pendingAngularVelocity = velocity;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* body = Body();
  if (body != nullptr && proxy->kinematic) {
    return; // nothing pushes a kinematic body
  }
  // The floor keeps the division below finite: an impulse of 2 at mass 0 adds 2 / 0.0001 = 20000
  // to the speed.
  const float m = std::max(mass, 1e-4f);
  switch (mode) {
  case ForceMode::Force:
    if (body != nullptr) {
      body->applyCentralForce(ToBullet(force));
    } else {
      pendingForce += force;
    }
    break;
  case ForceMode::Acceleration:
    // Goes back through the Force case, which applies or stores it: an acceleration of 3 at mass 2
    // becomes a force of 6.
    AddForce(force * m, ForceMode::Force);
    break;
  case ForceMode::Impulse:
    if (body != nullptr) {
      body->applyCentralImpulse(ToBullet(force));
    } else {
      // With no body yet, the impulse is kept as the speed it would give: 6 at mass 2 adds 3.
      pendingVelocity += force / m;
    }
    break;
  case ForceMode::VelocityChange:
    if (body != nullptr) {
      body->setLinearVelocity(body->getLinearVelocity() + ToBullet(force));
    } else {
      pendingVelocity += force;
    }
    break;
  }
}

void Rigidbody::NoteTarget() const {
  // The queries place the body at its target from now on, as if it had moved.
  if (const engine::Scene* scene = Owner().OwnerScene()) {
    // Both calls are needed: the count tells SyncForQuery that something changed, the list tells
    // it which object to place again.
    scene->OwnerEngine().NotePoseChange();
    scene->OwnerEngine().NoteMoved(Owner());
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (isKinematic) {
    // The transform stays as it is for now, and a later target replaces this one.
    moveTarget = position;
    NoteTarget();
  } else {
    GetTransform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (isKinematic) {
    turnTarget = rotation;
    NoteTarget();
  } else {
    GetTransform().SetRotation(rotation);
  }
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  if (btRigidBody* body = Body()) {
    return ToGlm(body->getCenterOfMassPosition());
  }
  return GetTransform().Position();
}

} // namespace physics
