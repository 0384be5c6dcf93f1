/*
 * Carries the player's input to the soldier's controller, camera and gun through a replaceable
 * provider. The provider's steps leave their wishes in aimHeld, shotHeld and cameraTurn, and the
 * update turns these into aiming, a camera turn and a shot. UpdateAim has to come before FireStep,
 * because the shot goes to the point stored in lastAimCheck. LetGo brings everything back to rest,
 * both for the lock and when the component is switched off.
 */
#include "platform/kit/ShooterInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/KeyboardInputProvider.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/LockOn.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"

#include <algorithm>

namespace kit {
namespace {
// The soldier's eyes, as a share of its height, for an aim without a camera.
constexpr float kEyeShare = 0.9f;
} // namespace

void ShooterInput::Describe(engine::TypeDescription<ShooterInput>& d) {
  d.Field("controller", &ShooterInput::controller);
  d.Field("shooterManager", &ShooterInput::shooterManager);
  d.Field("inventory", &ShooterInput::inventory);
  d.Field("thirdPersonCamera", &ShooterInput::thirdPersonCamera);
  d.Field("lockInput", &ShooterInput::lockInput);
  d.Field("aimCheckRange", &ShooterInput::aimCheckRange);
  d.Field("aimCheckLayers", &ShooterInput::aimCheckLayers);
  d.Field("onShotFired", &ShooterInput::onShotFired);
  d.Operation("SetLockInput", &ShooterInput::SetLockInput);
}
REGISTER_COMPONENT(ShooterInput);

// ---- parts ----

ThirdPersonController* ShooterInput::Controller() const {
  if (ThirdPersonController* c = controller.Get()) {
    return c;
  }
  return GetComponent<ThirdPersonController>();
}

ShooterManager* ShooterInput::Manager() const {
  if (ShooterManager* m = shooterManager.Get()) {
    return m;
  }
  return GetComponent<ShooterManager>();
}

Inventory* ShooterInput::GetInventory() const {
  if (Inventory* i = inventory.Get()) {
    return i;
  }
  // A shooter manager's answer is final, even when it is nullptr; the search under this object is
  // only for a soldier without a manager.
  if (const ShooterManager* m = Manager()) {
    return m->GetInventory();
  }
  return Owner().GetComponentInChildren<Inventory>(engine::Search::IncludeInactive);
}

ThirdPersonCamera* ShooterInput::Camera() const {
  return thirdPersonCamera.Get();
}

void ShooterInput::SetProvider(std::shared_ptr<InputProvider> p) {
  provider = std::move(p);
}

const std::shared_ptr<InputProvider>& ShooterInput::Provider() {
  // Made on first use, so a provider set beforehand is kept, and setting a null one brings the
  // keyboard back at the next call.
  if (!provider) {
    provider = std::make_shared<KeyboardInputProvider>();
  }
  return provider;
}

void ShooterInput::SetLockInput(bool locked) {
  lockInput = locked;
  // Lets go at once instead of at the next update. When the lockInput field is written directly,
  // OnUpdate does it.
  if (locked) {
    LetGo();
  }
}

bool ShooterInput::SoldierAlive() const {
  const HealthController* health = Owner().GetComponentInParent<HealthController>();
  // A soldier without a health controller counts as alive, so it can still aim and shoot.
  return health == nullptr || !health->IsDead();
}

// ---- the frame ----

void ShooterInput::OnStart() {
  if (!thirdPersonCamera) {
    thirdPersonCamera = engine::FindObjectOfType<ThirdPersonCamera>();
  }
  ThirdPersonCamera* camera = thirdPersonCamera.Get();
  // Only empty links are filled in: a camera that already follows something keeps its target, and
  // the same goes for the controller's camera below.
  if (camera != nullptr && !camera->target) {
    camera->SetTarget(&Owner());
  }
  ThirdPersonController* c = Controller();
  if (camera != nullptr && c != nullptr && !c->cameraTransform) {
    c->cameraTransform = &camera->Owner();
  }
}

void ShooterInput::OnDisable() {
  LetGo();
}

void ShooterInput::LetGo() {
  if (ThirdPersonController* c = Controller()) {
    c->SetMovementInput(0.0f, 0.0f);
    c->Sprint(false);
    c->faceCamera = false;
  }
  // The held inputs are cleared as well as aiming, or the soldier would aim or fire again from old
  // input once the lock ends.
  aimHeld = false;
  shotHeld = false;
  cameraTurn = glm::vec2(0.0f);
  aiming = false;
  if (ThirdPersonCamera* camera = Camera()) {
    camera->SetAiming(false);
  }
  // Nothing is aimed at while the soldier stands idle.
  if (lastAimCheck.nearest || lastAimCheck.target || lastAimCheck.shotHit) {
    // A locked input comes through here every frame. Once the check is cleared the test above
    // fails, so the listeners are told a single time.
    lastAimCheck = AimCheck{};
    Tell();
  }
}

void ShooterInput::OnUpdate() {
  ThirdPersonController* c = Controller();
  if (c == nullptr) {
    return;
  }
  if (lockInput) {
    LetGo();
    return;
  }
  // Held on to: a step may replace the provider.
  const std::shared_ptr<InputProvider> p = Provider();
  p->Movement(*this, *c);
  c->AutoCrouch();
  p->Crouch(*this, *c);
  p->Prone(*this, *c);
  p->Slide(*this, *c);
  p->Holster(*this, *c);
  p->Aim(*this, *c);
  UpdateAim(*c);
  p->CameraTurn(*this, *c);
  if (ThirdPersonCamera* camera = Camera()) {
    camera->RotateCamera(cameraTurn.x, cameraTurn.y);
  }
  // Used up each frame, so a provider step that sets no turn leaves the camera still instead of
  // repeating the last one.
  cameraTurn = glm::vec2(0.0f);
  p->Shot(*this, *c);
  FireStep();
}

void ShooterInput::UpdateAim(ThirdPersonController& c) {
  aiming = aimHeld && SoldierAlive();
  c.faceCamera = aiming;
  if (ThirdPersonCamera* camera = Camera()) {
    camera->SetAiming(aiming);
  }
  // Runs whether or not the aim is held, since a shot without aiming also goes to the point found
  // here.
  RunAimCheck();
}

void ShooterInput::FireStep() {
  ShooterManager* manager = Manager();
  // shotHeld may still be set on a dead soldier, so life is checked here as well as for aiming.
  if (manager == nullptr || !manager->IsActiveAndEnabled() || !SoldierAlive()) {
    return;
  }
  // Fire can still refuse, for instance between two shots or with an empty clip; the event and the
  // listeners below are for shots that really left.
  if (!manager->WantsToFire(shotHeld) || !manager->Fire(lastAimCheck)) {
    return;
  }
  onShotFired.Invoke();
  // Told from a copy, because a listener may add another one and so move the vector's storage
  // during the loop. The new one is told from the next shot on.
  const auto listeners = shotListeners;
  for (const auto& listener : listeners) {
    listener(*this);
  }
}

// ---- the aim ----

float ShooterInput::SoldierHeight() const {
  const ThirdPersonController* c = Controller();
  return c != nullptr ? c->CurrentHeight() : 1.8f;
}

glm::vec3 ShooterInput::AimOrigin() const {
  if (const ThirdPersonCamera* camera = Camera()) {
    return camera->Owner().transform.Position();
  }
  return Owner().transform.Position() + glm::vec3(0.0f, SoldierHeight() * kEyeShare, 0.0f);
}

glm::vec3 ShooterInput::AimDirection() const {
  if (const ThirdPersonCamera* camera = Camera()) {
    return camera->Owner().transform.Forward();
  }
  return Owner().transform.Forward();
}

const AimCheck& ShooterInput::RunAimCheck() {
  AimCheck check;
  check.origin = AimOrigin();
  check.direction = AimDirection();
  const LockOn* lock = GetComponent<LockOn>();
  // What stands between a camera and the soldier is not aimed at: the ray starts level
  // with the soldier.
  const glm::vec3 middle = Owner().transform.Position() + glm::vec3(0.0f, 0.5f * SoldierHeight(), 0.0f);
  // How far along the aim the soldier's middle lies. With the camera 3 m behind it, the ray starts
  // 3 m ahead and has 297 of 300 m left. For a level aim from the soldier's own eyes the middle is
  // straight below, so this is 0.
  const float behind = std::max(0.0f, glm::dot(middle - check.origin, check.direction));
  physics::RaycastHit hit;
  if (KitCasts::Raycast(check.origin + check.direction * behind, check.direction, aimCheckRange - behind,
                        aimCheckLayers, &Owner(), hit)) {
    check.nearest = hit.object;
    check.point = hit.point;
    // The skipped part is added back, so the distance counts from the origin: a hit 10 m along a
    // ray that started 3 m ahead gives 13.
    check.distance = hit.distance + behind;
  } else {
    // With nothing hit, the shot still needs a point to go to: the far end of the aim.
    check.point = check.origin + check.direction * aimCheckRange;
    check.distance = aimCheckRange;
  }
  // Close by a target is good enough: the assist moves the point onto it.
  if (lock != nullptr && lock->Working(*this) && lock->TargetOf(check.nearest.Get()) == nullptr) {
    // Only reached when the ray itself met no target, so an aim already on one is left alone.
    // nearest and distance go on describing the ray.
    check.assisted = lock->AssistPoint(check.origin, check.direction, check.point);
  }

  // The shot's own line, by the rules the shot keeps: from the muzzle of the drawn gun,
  // within its range, on its layers.
  const ShooterManager* manager = Manager();
  const ShooterWeapon* gun = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  // The muzzle sits apart from the camera, so cover beside the soldier can stop a shot whose aim
  // ray is clear; that is why a second ray is cast. Without a drawn gun the aim's own origin,
  // range and layers stand in.
  const glm::vec3 from = gun != nullptr ? gun->MuzzlePosition() : check.origin;
  const float reach = gun != nullptr ? gun->range : aimCheckRange;
  const std::uint32_t layers = gun != nullptr ? gun->hitLayers : aimCheckLayers;
  if (physics::RaycastHit shot; glm::length(check.point - from) > 1e-4f &&
                                KitCasts::Raycast(from, check.point - from, reach, layers, &Owner(), shot)) {
    check.shotHit = shot.object;
    // Stays empty without a LockOn, and ShooterManager::Fire then lets the gun's spread apply.
    check.target = lock != nullptr ? lock->TargetOf(shot.object) : nullptr;
  }
  lastAimCheck = check;
  Tell();
  return lastAimCheck;
}

void ShooterInput::Tell() {
  // A copy for the same reason as in FireStep: a listener may add another while being told.
  const auto listeners = aimCheckListeners;
  for (const auto& listener : listeners) {
    listener(*this, lastAimCheck);
  }
}

} // namespace kit
