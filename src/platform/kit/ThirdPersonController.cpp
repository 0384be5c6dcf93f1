/*
 * Moves a soldier's capsule by its own casts instead of leaving the motion to the physics body.
 * The stance methods only set flags and the slide timer. OnUpdate turns those and the stored input
 * into a horizontal step, fits the capsule, sweeps the step against walls and then looks for
 * ground, in that order, because the ground probe must start from where the sweep ended. The
 * velocity measured at the end of a frame is what CanSlide and IsMoving read afterwards, and
 * `grounded` carries over to decide whether the next frame falls or follows the ground.
 */
#include "platform/kit/ThirdPersonController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace kit {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// The gap kept between the capsule and what it walks against.
constexpr float kSkin = 0.01f;
// The ground probe is a little narrower than the capsule, so that a wall beside the
// feet is not taken for ground.
constexpr float kProbeShare = 0.9f;

// Gives the horizontal heading of `v` at unit length, or zero when `v` is vertical or empty.
// Callers rely on that zero to tell that there is no heading.
glm::vec3 Flat(const glm::vec3& v) {
  const glm::vec3 f(v.x, 0.0f, v.z);
  const float length = glm::length(f);
  return length > 1e-6f ? f / length : glm::vec3(0.0f);
}

// Degrees about the vertical, measured from +z: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float YawOf(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

void ThirdPersonController::Describe(engine::TypeDescription<ThirdPersonController>& d) {
  d.Field("walkSpeed", &ThirdPersonController::walkSpeed);
  d.Field("sprintSpeed", &ThirdPersonController::sprintSpeed);
  d.Field("crouchSpeed", &ThirdPersonController::crouchSpeed);
  d.Field("proneSpeed", &ThirdPersonController::proneSpeed);
  d.Field("slideSpeed", &ThirdPersonController::slideSpeed);
  d.Field("slideTime", &ThirdPersonController::slideTime);
  d.Field("turnSpeed", &ThirdPersonController::turnSpeed);
  d.Field("radius", &ThirdPersonController::radius);
  d.Field("standingHeight", &ThirdPersonController::standingHeight);
  d.Field("crouchingHeight", &ThirdPersonController::crouchingHeight);
  d.Field("proneHeight", &ThirdPersonController::proneHeight);
  d.Field("stepOffset", &ThirdPersonController::stepOffset);
  d.Field("slopeLimit", &ThirdPersonController::slopeLimit);
  d.Field("groundSnap", &ThirdPersonController::groundSnap);
  d.Field("gravityScale", &ThirdPersonController::gravityScale);
  d.Field("autoCrouch", &ThirdPersonController::autoCrouch);
  d.Field("groundLayers", &ThirdPersonController::groundLayers);
  d.Field("cameraTransform", &ThirdPersonController::cameraTransform);
  d.Field("healthController", &ThirdPersonController::healthController);
  d.Operation("Crouch", &ThirdPersonController::Crouch);
  d.Operation("Prone", &ThirdPersonController::Prone);
  d.Operation("Sprint", &ThirdPersonController::Sprint);
  d.Operation("SetCrouchState", &ThirdPersonController::SetCrouchState);
  d.Operation("SetProneState", &ThirdPersonController::SetProneState);
  d.Operation("SetCurrentHealth", &ThirdPersonController::SetCurrentHealth);
}
REGISTER_COMPONENT(ThirdPersonController);

// A collider's size replaces the `radius` and `standingHeight` set on the component, so it has to
// be read before FitCapsule starts resizing that same collider.
void ThirdPersonController::OnStart() {
  capsule = GetComponent<physics::CapsuleCollider>();
  body = GetComponent<physics::Rigidbody>();
  if (capsule != nullptr) {
    radius = capsule->radius;
    standingHeight = capsule->height;
  }
  if (body != nullptr) {
    // The controller does the falling and the turning itself.
    body->useGravity = false;
    body->freezeRotation = true;
  }
  FitCapsule();
}

// ---- health ----

HealthController* ThirdPersonController::Health() const {
  if (HealthController* h = healthController.Get()) {
    return h;
  }
  return Owner().GetComponentInParent<HealthController>();
}

float ThirdPersonController::CurrentHealth() const {
  const HealthController* h = Health();
  return h != nullptr ? h->CurrentHealth() : 0.0f;
}

float ThirdPersonController::MaxHealth() const {
  const HealthController* h = Health();
  return h != nullptr ? h->MaxHealth() : 100.0f;
}

void ThirdPersonController::SetCurrentHealth(float value) {
  if (HealthController* h = Health()) {
    h->ChangeHealth(value);
  }
}

// ---- stances and actions ----

float ThirdPersonController::CurrentHeight() const {
  if (prone) {
    return proneHeight;
  }
  if (crouching || IsSliding()) {
    return crouchingHeight;
  }
  return standingHeight;
}

// Sweeps a ball up from the feet so that its top ends exactly at `height`. With radius 0.3 and
// height 1.8 the ball is 0.27 wide in radius, starts at 0.3 and travels 1.23, so its centre ends
// at 1.53 and its top at 1.8.
bool ThirdPersonController::HasRoomFor(float height) const {
  const float r = radius * kProbeShare;
  const glm::vec3 from = Owner().transform.Position() + kUp * radius;
  const float reach = height - 2.0f * radius + (radius - r);
  if (reach <= 0.0f) {
    return true;
  }
  physics::RaycastHit hit;
  return !KitCasts::SphereCast(from, r, kUp, reach, groundLayers, &Owner(), hit);
}

void ThirdPersonController::SetCrouchState(bool on) {
  crouching = on;
  if (!on) {
    autoCrouched = false;
  }
}

// Leaves `crouching` as it is: prone wins in CurrentHeight and SpeedNow, and a crouch set earlier
// shows again once prone is cleared.
void ThirdPersonController::SetProneState(bool on) {
  prone = on;
}

void ThirdPersonController::Crouch() {
  // A toggle that cannot happen for want of room changes nothing, not even whether the
  // crouch was the automatic one.
  if (prone) {
    if (HasRoomFor(crouchingHeight)) {
      prone = false;
      crouching = true;
      autoCrouched = false;
    }
    return;
  }
  if (crouching) {
    if (HasRoomFor(standingHeight)) {
      crouching = false;
      autoCrouched = false;
    }
    return;
  }
  crouching = true;
  autoCrouched = false;
}

// Getting up tries the full height first and settles for a crouch under a lower ceiling; with room
// for neither, the soldier stays prone. Lying down also ends a slide, which would otherwise go on
// driving the movement.
void ThirdPersonController::Prone() {
  if (prone) {
    if (HasRoomFor(standingHeight)) {
      prone = false;
    } else if (HasRoomFor(crouchingHeight)) {
      prone = false;
      crouching = true;
    }
    return;
  }
  prone = true;
  crouching = false;
  autoCrouched = false;
  slideLeft = 0.0f;
}

// `autoCrouched` marks a crouch made here, so one the player asked for is not undone when the
// ceiling ends.
void ThirdPersonController::AutoCrouch() {
  if (!autoCrouch || prone) {
    return;
  }
  if (!crouching && !HasRoomFor(standingHeight)) {
    crouching = true;
    autoCrouched = true;
  } else if (crouching && autoCrouched && HasRoomFor(standingHeight)) {
    crouching = false;
    autoCrouched = false;
  }
}

// Uses the speed really covered last frame as well as the input, so pushing forward against a wall
// does not allow a slide.
bool ThirdPersonController::CanSlide() const {
  const HealthController* h = Health();
  const bool alive = h == nullptr || !h->IsDead();
  const float forwardSpeed = glm::dot(velocity, Flat(Owner().transform.Forward()));
  return alive && grounded && !crouching && !prone && !IsSliding() && forwardInput > 0.0f && forwardSpeed > 0.5f;
}

bool ThirdPersonController::Slide() {
  if (!CanSlide()) {
    return false;
  }
  // The direction is fixed here for the whole slide; OnUpdate reads neither the input nor the turn
  // until the timer runs out.
  slideLeft = slideTime;
  const glm::vec3 moving = Flat(velocity);
  slideDirection = glm::length(moving) > 0.0f ? moving : Flat(Owner().transform.Forward());
  return true;
}

bool ThirdPersonController::IsSprinting() const {
  return sprintState && !crouching && !prone && !IsSliding() && forwardInput > 0.0f;
}

bool ThirdPersonController::IsMoving() const {
  return glm::length(glm::vec2(velocity.x, velocity.z)) > 0.1f;
}

float ThirdPersonController::SpeedNow() const {
  if (prone) {
    return proneSpeed;
  }
  if (crouching) {
    return crouchSpeed;
  }
  return IsSprinting() ? sprintSpeed : walkSpeed;
}

// ---- moving ----

void ThirdPersonController::Warp(const glm::vec3& position) {
  // Clearing `grounded` makes the next frame probe for ground without the snap distance, so the
  // soldier is not pulled down to a floor just below the new position.
  Owner().transform.SetPosition(position);
  verticalSpeed = 0.0f;
  slideLeft = 0.0f;
  grounded = false;
  velocity = glm::vec3(0.0f);
  if (body != nullptr && !body->IsDestroyed()) {
    body->SetVelocity(glm::vec3(0.0f));
  }
}

// Only input longer than 1 is shortened: (1, 1) becomes about (0.71, 0.71), so diagonals are no
// faster, while a half-pushed stick still gives half speed. Flattening the axes keeps the camera's
// pitch out of the speed.
glm::vec3 ThirdPersonController::MoveDirection() const {
  glm::vec2 input(sidewaysInput, forwardInput);
  if (glm::length(input) > 1.0f) {
    input = glm::normalize(input);
  }
  const engine::Transform& frame =
      cameraTransform ? cameraTransform->transform : static_cast<const engine::Transform&>(Owner().transform);
  return Flat(frame.Forward()) * input.y + Flat(frame.Right()) * input.x;
}

void ThirdPersonController::Turn(const glm::vec3& moveDirection, float dt) {
  if (!cameraTransform) {
    return; // moving in its own axes: the soldier keeps its heading
  }
  glm::vec3 wanted = faceCamera ? Flat(cameraTransform->transform.Forward()) : Flat(moveDirection);
  if (glm::length(wanted) < 1e-3f) {
    return;
  }
  engine::Transform& t = Owner().transform;
  const float current = YawOf(Flat(t.Forward()));
  // Wraps the difference to the shorter way round: from 170 to -170 degrees it is 20, not -340. At
  // 720 degrees a second and a frame of 1/60 s, at most 12 of those are turned at once.
  float delta = std::remainder(YawOf(wanted) - current, 360.0f);
  const float most = turnSpeed * dt;
  delta = std::clamp(delta, -most, most);
  t.SetRotation(glm::angleAxis(glm::radians(current + delta), kUp));
}

void ThirdPersonController::FitCapsule() {
  // A capsule cannot be lower than its two end balls. The centre moves to half the height so that
  // its bottom stays at the feet through every stance change.
  const float height = std::max(CurrentHeight(), 2.0f * radius);
  if (capsule == nullptr || height == fittedHeight) {
    return;
  }
  fittedHeight = height;
  capsule->height = height;
  capsule->center = glm::vec3(capsule->center.x, height * 0.5f, capsule->center.z);
}

// Moves by `delta` and slides along what it meets, in up to three passes so that a corner of two
// walls is handled too. Three balls stand in for the capsule. The lowest is raised by `stepOffset`
// so that low steps pass beneath it and FollowGround can lift the soldier onto them; standing at
// the default sizes, the centres are at 0.6, 1.05 and 1.5.
glm::vec3 ThirdPersonController::SweepSideways(glm::vec3 position, glm::vec3 delta) const {
  const float height = std::max(CurrentHeight(), 2.0f * radius);
  const float low = std::min(stepOffset + radius, height - radius);
  const float high = height - radius;
  const float heights[3] = {low, (low + high) * 0.5f, high};
  const float r = radius * 0.95f;
  for (int pass = 0; pass < 3; ++pass) {
    const float distance = glm::length(delta);
    if (distance < 1e-6f) {
      break;
    }
    const glm::vec3 dir = delta / distance;
    bool blocked = false;
    // Each ball starts a radius behind the soldier: a cast passes over what its ball
    // overlaps where it starts, so a soldier the world has pushed a little into a wall
    // would otherwise walk on through it.
    const float back = radius;
    physics::RaycastHit nearest;
    nearest.distance = back + distance + kSkin;
    for (float h : heights) {
      physics::RaycastHit hit;
      if (KitCasts::SphereCast(position + kUp * h - dir * back, r, dir, back + distance + kSkin, groundLayers, &Owner(),
                               hit) &&
          hit.distance < nearest.distance) {
        nearest = hit;
        blocked = true;
      }
    }
    if (!blocked) {
      position += delta;
      break;
    }
    // Takes off the head start and the gap: a hit at 0.35 with a start 0.3 behind leaves 0.04 to
    // move. A closer hit gives 0, never a step backwards.
    const float move = std::max(0.0f, nearest.distance - back - kSkin);
    position += dir * move;
    const glm::vec3 remaining = dir * (distance - move);
    const glm::vec3 wall = Flat(nearest.normal);
    if (glm::length(wall) < 1e-3f) {
      break;
    }
    // Drops the part that runs into the wall and keeps the part along it: (0.1, 0, 0.1) against a
    // wall facing -x leaves (0, 0, 0.1) for the next pass.
    delta = remaining - wall * glm::dot(remaining, wall);
  }
  return position;
}

// Settles the height after the sideways move: onto walkable ground, down a steep slope, or into
// free fall. Gravity builds up only while not grounded, so the frame that first leaves an edge
// stays level and the fall starts with the next.
glm::vec3 ThirdPersonController::FollowGround(glm::vec3 position, float dt) {
  const float gravity = physics::Physics::Gravity().y * gravityScale;
  if (!grounded) {
    verticalSpeed += gravity * dt;
  }
  const float fall = std::max(0.0f, -verticalSpeed * dt);
  // On the ground the probe reaches at least `groundSnap` down, which keeps the soldier on
  // descending stairs and slopes; in the air it reaches only as far as this frame's fall.
  const float allowedDrop = grounded ? std::max(groundSnap, fall) : fall;
  const float r = radius * kProbeShare;
  const glm::vec3 origin = position + kUp * (stepOffset + radius);
  // The ball's lowest point ends exactly `allowedDrop` below the feet. With the defaults, and 0.3
  // allowed, it starts with its centre 0.6 up and travels 0.63.
  const float reach = stepOffset + (radius - r) + allowedDrop;
  physics::RaycastHit hit;
  if (!KitCasts::SphereCast(origin, r, -kUp, reach, groundLayers, &Owner(), hit)) {
    grounded = false;
    position.y += verticalSpeed * dt;
    return position;
  }
  // The lowest point of the ball at contact. A hit after 0.13 from a centre 0.6 up, with a ball of
  // 0.27, means a step 0.2 high, and the feet go straight onto it.
  const float feet = origin.y - hit.distance - r;
  const bool walkable = hit.normal.y >= std::cos(glm::radians(slopeLimit));
  if (walkable) {
    position.y = feet + kSkin;
    grounded = true;
    verticalSpeed = 0.0f;
    return position;
  }
  // Too steep to stand on: it slides down the slope as it falls.
  grounded = false;
  const glm::vec3 downhill = Flat(hit.normal);
  position.y = std::max(feet + kSkin, position.y + verticalSpeed * dt);
  position += downhill * (-verticalSpeed * dt);
  return position;
}

void ThirdPersonController::OnUpdate() {
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  // No time has passed, and the velocity below divides by `dt`.
  if (dt <= 0.0f) {
    return;
  }
  // The pointers were taken once in OnStart, so a component destroyed since then has to be dropped
  // before use.
  if (body != nullptr && body->IsDestroyed()) {
    body = nullptr;
  }
  if (capsule != nullptr && capsule->IsDestroyed()) {
    capsule = nullptr;
  }
  engine::Transform& t = Owner().transform;
  const glm::vec3 start = t.Position();
  if (body != nullptr && body->isKinematic) {
    velocity = glm::vec3(0.0f);
    verticalSpeed = 0.0f;
    return; // held where it stands
  }

  const HealthController* h = Health();
  const bool alive = h == nullptr || !h->IsDead();
  glm::vec3 horizontal(0.0f);
  // Checked before `alive`, so a slide runs to its end even if the soldier dies in it. A dead
  // soldier gets no horizontal step but still falls.
  if (IsSliding()) {
    slideLeft = std::max(0.0f, slideLeft - dt);
    horizontal = slideDirection * slideSpeed;
    // True only in the frame the timer reaches zero. Without the crouch, FitCapsule would raise
    // the capsule to standing height into what is above.
    if (!IsSliding() && !HasRoomFor(standingHeight)) {
      crouching = true; // came out of the slide under something low
    }
  } else if (alive) {
    const glm::vec3 direction = MoveDirection();
    Turn(direction, dt);
    horizontal = direction * SpeedNow();
  }
  FitCapsule();

  glm::vec3 position = SweepSideways(start, horizontal * dt);
  position = FollowGround(position, dt);
  t.SetPosition(position);
  // Measured from the distance covered rather than the speed asked for, so walls, steps and falls
  // all show in it.
  velocity = (position - start) / dt;
  if (body != nullptr) {
    body->SetVelocity(glm::vec3(0.0f)); // pushes from the world do not build up
  }
}

} // namespace kit
