#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace physics {
class CapsuleCollider;
class Rigidbody;
} // namespace physics

namespace kit {

class HealthController;

// The legs of the player's soldier: walks, sprints, crouches, lies prone and slides a
// capsule over the ground, falling under gravity.
//
// The soldier's object stands at its feet. Each frame the controller moves it by its
// own casts against the world (sweeps of the capsule sideways, a ball cast down for the
// ground), so it climbs steps up to `stepOffset`, stands still on slopes up to
// `slopeLimit` and slides down steeper ones. A Rigidbody on the soldier is moved with
// it (its own gravity is switched off, the controller does the falling); while that
// body is kinematic the soldier is held where it stands.
//
// Input: forward and sideways movement (-1..1) relative to `cameraTransform`'s heading
// (or the soldier's own axes when there is none) and the requested sprint state. The
// shooter input writes them every frame through its input provider.
class ThirdPersonController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ThirdPersonController>& d);

  // Speeds by stance, metres a second.
  float walkSpeed = 3.0f;
  float sprintSpeed = 6.0f;
  float crouchSpeed = 1.6f;
  float proneSpeed = 0.7f;
  float slideSpeed = 7.0f;
  float slideTime = 0.8f;   // seconds a slide lasts
  float turnSpeed = 720.0f; // degrees a second toward the way it moves
  // The capsule. With a CapsuleCollider on the object, its radius and height at start
  // are the standing ones and the controller resizes it for each stance.
  float radius = 0.3f;
  float standingHeight = 1.8f;
  float crouchingHeight = 1.2f;
  float proneHeight = 0.6f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f; // degrees
  float groundSnap = 0.3f;  // how far it follows the ground down while walking
  float gravityScale = 1.0f;
  // Crouch by itself where there is no room to stand, and stand again when there is.
  bool autoCrouch = true;
  std::uint32_t groundLayers = 0xFFFFFFFFu;
  // Movement turns with this object's heading (the camera); empty: the soldier's own.
  engine::Ref<engine::GameObject> cameraTransform;
  // Empty: the health controller on the soldier's object or above it.
  engine::Ref<HealthController> healthController;

  // Movement input, -1..1, kept until changed.
  float forwardInput = 0.0f;
  float sidewaysInput = 0.0f;
  // The sprint asked for; the soldier sprints while it stands and moves forward.
  bool sprintState = false;
  // While set the soldier turns to the camera's heading instead of the way it moves
  // (the shooter input sets it while aiming).
  bool faceCamera = false;

  void SetMovementInput(float forward, float sideways) {
    forwardInput = forward;
    sidewaysInput = sideways;
  }

  // Actions.
  void Sprint(bool on) { sprintState = on; }
  // Toggles crouching. Crouching from prone gets up to a crouch; standing up needs room.
  void Crouch();
  // Toggles lying prone (crouching ends); getting up needs room.
  void Prone();
  // Starts a slide when its conditions hold: standing, on the ground, not sliding
  // already and moving forward. True when a slide started.
  bool Slide();
  bool CanSlide() const;
  // The automatic crouch: crouches where a ceiling leaves no room to stand and stands
  // again once there is room (only after crouching by itself).
  void AutoCrouch();

  // Stance states, set at once (no room check).
  void SetCrouchState(bool on);
  void SetProneState(bool on);

  bool IsCrouching() const { return crouching; }
  bool IsProne() const { return prone; }
  bool IsSliding() const { return slideLeft > 0.0f; }
  // Sprinting now: the sprint state is on, it stands and moves forward.
  bool IsSprinting() const;
  bool IsGrounded() const { return grounded; }
  bool IsMoving() const;
  // Metres a second in the world, over the last frame.
  glm::vec3 Velocity() const { return velocity; }
  // The capsule's height for the present stance.
  float CurrentHeight() const;
  // Room above the feet for a capsule of `height`.
  bool HasRoomFor(float height) const;

  // Puts the soldier at `position` at once, at rest: the fall or slide it was in is
  // forgotten, so it stands from the next frame on (a guard putting it back in the world).
  void Warp(const glm::vec3& position);

  // The soldier's health, through its health controller (0 and 100 without one).
  HealthController* Health() const;
  float CurrentHealth() const;
  float MaxHealth() const;
  // Takes effect at once: a soldier at 0 dies, one above 0 after a death lives again.
  void SetCurrentHealth(float value);

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  float SpeedNow() const;
  glm::vec3 MoveDirection() const;
  void Turn(const glm::vec3& moveDirection, float dt);
  void FitCapsule();
  glm::vec3 SweepSideways(glm::vec3 position, glm::vec3 delta) const;
  glm::vec3 FollowGround(glm::vec3 position, float dt);

  physics::CapsuleCollider* capsule = nullptr;
  physics::Rigidbody* body = nullptr;
  bool crouching = false;
  bool prone = false;
  bool autoCrouched = false;
  bool grounded = false;
  float verticalSpeed = 0.0f;
  float slideLeft = 0.0f;
  glm::vec3 slideDirection{0.0f, 0.0f, 1.0f};
  glm::vec3 velocity{0.0f};
  float fittedHeight = -1.0f;
};

} // namespace kit
