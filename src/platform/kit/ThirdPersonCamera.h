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
//
// Each shot of the gun in the target's hand kicks the view up by the gun's `recoil`
// degrees (times `recoilScale`) and shakes it by the gun's `shake`; a blow the target
// takes shakes it too, by `hurtShake` per 100 health lost. The kick settles back at
// `recoilRecovery` degrees a second and the shake dies away over `shakeTime` seconds;
// neither ever moves the heading the turn input set, and with both settled the view is
// exactly that heading. The shake's sway comes from the game time alone, so a run is
// repeated exactly.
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
  float recoilScale = 1.0f;
  float recoilRecovery = 12.0f; // degrees a second
  float maxRecoil = 8.0f;       // the most the kicks add up to
  float shakeAngle = 1.5f;      // degrees of sway at full shake
  float shakeTime = 0.35f;      // a full shake dies away in this long
  float hurtShake = 0.8f;       // shake per 100 health lost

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

  // Kicks the view up by `degrees` and shakes it by `amount` (0..1, added up to 1).
  void Kick(float degrees, float amount);
  // Degrees the view stands above its heading now, and the shake left (0..1).
  float RecoilOffset() const { return recoilOffset; }
  float Shake() const { return shakeLeft; }

protected:
  void OnStart() override;
  void OnLateUpdate() override;

private:
  void Place();
  glm::quat View() const;
  // The view with the kick and the sway on it.
  glm::quat ShakenView() const;
  void WatchTarget();

  float yaw = 0.0f;
  float pitch = 0.0f;
  float zoom = 0.0f;
  bool aiming = false;
  bool initialised = false;
  float recoilOffset = 0.0f;
  float shakeLeft = 0.0f;
  const void* watchedGun = nullptr;
  int shotsSeen = 0;
  float healthSeen = -1.0f;
};

} // namespace kit
