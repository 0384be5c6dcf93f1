/*
 * Keeps a camera behind and beside a target, pulled in where something blocks the way. Yaw, pitch
 * and zoom are the lasting state: RotateCamera turns the view, and the aiming flag drives the
 * zoom. Recoil and shake are kept apart from them and fade by themselves; WatchTarget feeds them
 * by comparing the target's shot count and health with the last values seen. OnLateUpdate fades
 * the old kick, looks for a new one, eases the zoom and ends in Place, which writes the transform
 * and field of view.
 */
#include "platform/kit/ThirdPersonCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace kit {

void ThirdPersonCamera::Describe(engine::TypeDescription<ThirdPersonCamera>& d) {
  d.Field("target", &ThirdPersonCamera::target);
  d.Field("targetTag", &ThirdPersonCamera::targetTag);
  d.Field("distance", &ThirdPersonCamera::distance);
  d.Field("height", &ThirdPersonCamera::height);
  d.Field("rightOffset", &ThirdPersonCamera::rightOffset);
  d.Field("aimDistance", &ThirdPersonCamera::aimDistance);
  d.Field("aimRightOffset", &ThirdPersonCamera::aimRightOffset);
  d.Field("fieldOfView", &ThirdPersonCamera::fieldOfView);
  d.Field("aimFieldOfView", &ThirdPersonCamera::aimFieldOfView);
  d.Field("minPitch", &ThirdPersonCamera::minPitch);
  d.Field("maxPitch", &ThirdPersonCamera::maxPitch);
  d.Field("turnSensitivity", &ThirdPersonCamera::turnSensitivity);
  d.Field("zoomSpeed", &ThirdPersonCamera::zoomSpeed);
  d.Field("wallOffset", &ThirdPersonCamera::wallOffset);
  d.Field("collisionRadius", &ThirdPersonCamera::collisionRadius);
  d.Field("minDistance", &ThirdPersonCamera::minDistance);
  d.Field("collisionLayers", &ThirdPersonCamera::collisionLayers);
  d.Field("recoilScale", &ThirdPersonCamera::recoilScale, engine::FieldRange::AtLeast(0));
  d.Field("recoilRecovery", &ThirdPersonCamera::recoilRecovery, engine::FieldRange::AtLeast(0));
  d.Field("maxRecoil", &ThirdPersonCamera::maxRecoil, engine::FieldRange::Between(0, 45));
  d.Field("shakeAngle", &ThirdPersonCamera::shakeAngle, engine::FieldRange::Between(0, 30));
  d.Field("shakeTime", &ThirdPersonCamera::shakeTime, engine::FieldRange::Above(0));
  d.Field("hurtShake", &ThirdPersonCamera::hurtShake, engine::FieldRange::AtLeast(0));
  d.Operation("SetTarget", &ThirdPersonCamera::SetTarget);
  d.Operation("Init", &ThirdPersonCamera::Init);
  d.Operation("SetAiming", &ThirdPersonCamera::SetAiming);
}
REGISTER_COMPONENT(ThirdPersonCamera);

// Init also drops aiming, zoom and any kick, and places the camera at once instead of at the next
// late update.
void ThirdPersonCamera::SetTarget(engine::GameObject* object) {
  target = object;
  Init();
}

void ThirdPersonCamera::OnStart() {
  // A SetTarget or Init that came earlier has already set the view up, and a second Init would
  // throw away what changed since.
  if (!initialised) {
    Init();
  }
}

void ThirdPersonCamera::Init() {
  const glm::vec3 forward = Owner().transform.Forward();
  // The starting view is taken from the camera's own rotation: a forward of (1, 0, 0) gives a yaw
  // of 90. Positive pitch looks down, hence the minus on y, and the inner clamp keeps a rounding
  // error from making asin return NaN.
  yaw = glm::degrees(std::atan2(forward.x, forward.z));
  pitch = std::clamp(glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f))), minPitch, maxPitch);
  zoom = 0.0f;
  aiming = false;
  recoilOffset = 0.0f;
  shakeLeft = 0.0f;
  // Forgetting the gun and the health makes the next WatchTarget take fresh readings without
  // kicking for old shots or damage.
  watchedGun = nullptr;
  healthSeen = -1.0f;
  initialised = true;
  if (target) {
    Place();
  }
}

void ThirdPersonCamera::RotateCamera(float horizontal, float vertical) {
  // The remainder keeps yaw within -180..180, so 190 becomes -170 and the value does not grow as
  // the player keeps turning.
  yaw = std::remainder(yaw + horizontal * turnSensitivity, 360.0f);
  pitch = std::clamp(pitch - vertical * turnSensitivity, minPitch, maxPitch);
}

// Pitch is applied first and yaw about the world's up axis after it, so the view never rolls.
glm::quat ThirdPersonCamera::View() const {
  return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

// Leaves yaw and pitch themselves alone, so the view returns to where it was turned once the kick
// has faded.
glm::quat ThirdPersonCamera::ShakenView() const {
  float up = recoilOffset, side = 0.0f;
  if (shakeLeft > 0.0f) {
    // Two sways out of step, strongest at the start of the shake.
    const auto t = static_cast<float>(engine::Time::GameTime());
    // Squaring makes the shake die down quickly: with half of it left, the sway is a quarter of
    // shakeAngle.
    const float strength = shakeLeft * shakeLeft * shakeAngle;
    up += std::sin(t * 71.0f) * strength;
    side += std::sin(t * 53.0f + 1.3f) * strength;
  }
  if (up == 0.0f && side == 0.0f) {
    return View();
  }
  return glm::angleAxis(glm::radians(yaw + side), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitch - up), glm::vec3(1, 0, 0));
}

// Kicks add up to their caps, and negative amounts count as 0, so a kick cannot pull the view down
// or cut a shake short.
void ThirdPersonCamera::Kick(float degrees, float amount) {
  recoilOffset = std::clamp(recoilOffset + std::max(0.0f, degrees) * recoilScale, 0.0f, maxRecoil);
  shakeLeft = std::clamp(shakeLeft + std::max(0.0f, amount), 0.0f, 1.0f);
}

// Needs a target, which OnLateUpdate checks first. Several shots since the last look give one
// kick, and a newly held gun only has its count noted.
void ThirdPersonCamera::WatchTarget() {
  const auto* manager = target->GetComponent<ShooterManager>();
  const ShooterWeapon* gun = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  if (gun != watchedGun) {
    watchedGun = gun;
    shotsSeen = gun != nullptr ? gun->ShotsFired() : 0;
  } else if (gun != nullptr && gun->ShotsFired() > shotsSeen) {
    shotsSeen = gun->ShotsFired();
    Kick(gun->recoil, gun->shake);
  }
  const auto* health = target->GetComponent<HealthController>();
  const float now = health != nullptr ? health->CurrentHealth() : -1.0f;
  // Below 0 stands for no reading, so a health controller that appears or goes away does not shake
  // the view. Losing 20 health shakes by 0.2 * hurtShake.
  if (healthSeen >= 0.0f && now >= 0.0f && now < healthSeen) {
    Kick(0.0f, (healthSeen - now) / 100.0f * hurtShake);
  }
  healthSeen = now;
}

glm::vec3 ThirdPersonCamera::Pivot() const {
  const engine::GameObject* t = target.Get();
  return (t != nullptr ? t->transform.Position() : glm::vec3(0.0f)) + glm::vec3(0.0f, height, 0.0f);
}

glm::vec3 ThirdPersonCamera::DesiredPosition() const {
  const float back = std::max(minDistance, distance + (aimDistance - distance) * zoom);
  const float side = rightOffset + (aimRightOffset - rightOffset) * zoom;
  // Uses the unshaken view, so recoil and shake turn the camera but do not move it about or change
  // what it collides with.
  return Pivot() + View() * glm::vec3(side, 0.0f, -back);
}

void ThirdPersonCamera::Place() {
  const glm::vec3 pivot = Pivot();
  glm::vec3 position = DesiredPosition();
  const glm::vec3 offset = position - pivot;
  const float length = glm::length(offset);
  physics::RaycastHit hit;
  // The length check avoids dividing by zero when the camera would sit on the pivot. A hit at 2.0
  // with a wallOffset of 0.2 puts the camera 1.8 out; a hit nearer than the offset puts it on the
  // pivot, as minDistance does not apply here.
  if (length > 1e-4f &&
      KitCasts::SphereCast(pivot, collisionRadius, offset / length, length, collisionLayers, target.Get(), hit)) {
    position = pivot + offset / length * std::max(0.0f, hit.distance - wallOffset);
  }
  engine::Transform& t = Owner().transform;
  t.SetPosition(position);
  t.SetRotation(ShakenView());
  if (auto* camera = GetComponent<engine::Camera>()) {
    camera->SetFieldOfView(fieldOfView + (aimFieldOfView - fieldOfView) * zoom);
  }
}

void ThirdPersonCamera::OnLateUpdate() {
  // The search by tag repeats on each late update until a target is found.
  if (!target && !targetTag.empty()) {
    if (engine::GameObject* found = engine::FindWithTag(targetTag)) {
      SetTarget(found);
    }
  }
  if (!target) {
    return;
  }
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  // Fading comes before WatchTarget so that a new kick shows at full strength in its first frame.
  // A full shake takes shakeTime seconds to run out, a half one half of that.
  recoilOffset = std::max(0.0f, recoilOffset - recoilRecovery * dt);
  shakeLeft = std::max(0.0f, shakeLeft - dt / shakeTime);
  WatchTarget();
  const float goal = aiming ? 1.0f : 0.0f;
  const float step = std::clamp(zoomSpeed * dt, 0.0f, 1.0f);
  zoom += (goal - zoom) * step;
  if (std::abs(goal - zoom) < 1e-3f) {
    zoom = goal;
  }
  Place();
}

} // namespace kit
