#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace kit {

// The camera behind the player's soldier. It circles a pivot `height` above the
// target's feet, `distance` behind it and `rightOffset` to its right (over the
// shoulder), turned by the turn input (yaw about the vertical, pitch within
// minPitch..maxPitch), and looks along its own heading. While aiming it closes in to
// `aimDistance` and narrows the view of the Camera on its object to `aimFieldOfView`.
// However close the authored distances, it stays `minDistance` behind the pivot, so it
// never sits in the soldier's head or torso. A wall between the pivot and the camera
// pulls it in front of the wall: a ball of `collisionRadius` swept from the pivot to
// the wanted spot (the target's own colliders passed over) stops `wallOffset` short of
// what it meets, so the near plane does not cut into the wall either.
//
// With no target it follows the first object tagged `targetTag` once one is there.
class ThirdPersonCamera : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ThirdPersonCamera>& d);

  engine::Ref<engine::GameObject> target;
  std::string targetTag = "Player";
  float distance = 3.5f;
  float height = 1.6f;
  float rightOffset = 0.5f;
  float aimDistance = 2.4f;
  float aimRightOffset = 0.7f;
  float fieldOfView = 60.0f;
  float aimFieldOfView = 40.0f;
  float minPitch = -40.0f;
  float maxPitch = 70.0f;
  float turnSensitivity = 1.0f; // degrees per unit of turn input
  float zoomSpeed = 10.0f;      // how fast the aim zoom follows, per second
  float wallOffset = 0.2f;      // kept between the camera and a wall it is pulled in by
  float collisionRadius = 0.2f; // of the ball swept towards the camera's spot
  float minDistance = 2.4f;     // the least the camera stays behind the pivot
  std::uint32_t collisionLayers = physics::Physics::kDefaultQueryLayers;

  // Follows `object` from now on and re-initialises.
  void SetTarget(engine::GameObject* object);
  // Re-initialise: keeps its heading, drops the aim zoom and goes to its place at once.
  void Init();
  // The turn input: degrees of yaw and pitch (times the sensitivity).
  void RotateCamera(float horizontal, float vertical);
  void SetAiming(bool on) { aiming = on; }
  bool IsAiming() const { return aiming; }

  float Yaw() const { return yaw; }
  float Pitch() const { return pitch; }
  // Where the camera would be without walls.
  glm::vec3 DesiredPosition() const;
  glm::vec3 Pivot() const;
  // 0 not aiming .. 1 fully zoomed.
  float Zoom() const { return zoom; }

protected:
  void OnStart() override;
  void OnLateUpdate() override;

private:
  void Place();
  glm::quat View() const;

  float yaw = 0.0f;
  float pitch = 0.0f;
  float zoom = 0.0f;
  bool aiming = false;
  bool initialised = false;
};

} // namespace kit
