#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/physics/ForceMode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

class btRigidBody;

namespace physics {

struct BodyProxy;

// Makes its object (and the colliders on it and below it that have no body of their
// own) move as one body. A dynamic body falls and is pushed, and its pose is written
// to the transform after every physics step; code that sets the transform puts it there
// at once, keeping its speed. A kinematic body goes only where code puts it: through
// its transform (at once), or with MovePosition and MoveRotation over the next step,
// pushing dynamic bodies out of its way. The fields can be changed at any time; the
// world takes them in before its next step.
class Rigidbody : public engine::Component {
public:
  static void Describe(engine::TypeDescription<Rigidbody>& d);
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;         // share of the speed lost per second, about
  float angularDrag = 0.05f; // the same for turning
  bool freezeRotation = false;

  // Metres per second in the world.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about each world axis.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void SetKinematic(bool on) { isKinematic = on; }
  // A kinematic body moves to this pose over the next step, pushing what is in the way
  // (setting the transform instead puts it there at once).
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // The point about which it turns, in the world.
  glm::vec3 WorldCenterOfMass() const;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  btRigidBody* Body() const;
  // A target was set: the engine counts it as a move, for the queries' sake.
  void NoteTarget() const;

  BodyProxy* proxy = nullptr;
  // What was asked for before the world took the body in.
  glm::vec3 pendingVelocity{0.0f};
  glm::vec3 pendingAngularVelocity{0.0f};
  glm::vec3 pendingForce{0.0f};
  std::optional<glm::vec3> moveTarget;
  std::optional<glm::quat> turnTarget;
};

} // namespace physics
