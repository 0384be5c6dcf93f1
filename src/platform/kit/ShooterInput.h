#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/kit/AimCheck.h"
#include "platform/kit/InputProvider.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace kit {

class Inventory;
class ShooterManager;
class ThirdPersonCamera;
class ThirdPersonController;

// The player's input on the soldier. Every frame, unless the input is locked or the
// component is switched off, it runs its input provider's steps in a fixed order:
//   1 Movement   2 Crouch (after the controller's automatic crouch)   3 Prone
//   4 Slide      5 Holster   6 Aim, then the aim update and the aim check
//   7 CameraTurn, then the turn goes to the third-person camera
//   8 Shot, then the shooter manager fires when the shot input or automatic fire asks
// After every shot that left, `onShotFired` is raised and the shot listeners are told.
//
// The aim check: each time the aim updates, a ray goes along the aim from the camera
// (from the soldier's eyes without one) up to `aimCheckRange`; the nearest object it
// hits that is not the soldier's own, the point shots go to (moved onto a target close
// by when the soldier's LockOn assists the aim) and what a shot fired now would hit
// from the muzzle (AimCheck) are handed to the aim-check listeners. Shots leave the
// muzzle for that point; a shot the check says hits a target leaves straight for it.
//
// Locked or switched off, the soldier stands: movement and sprint are let go, aiming
// ends and no shot is fired.
class ShooterInput : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ShooterInput>& d);

  engine::Ref<ThirdPersonController> controller;    // empty: the one on this object
  engine::Ref<ShooterManager> shooterManager;       // empty: the one on this object
  engine::Ref<Inventory> inventory;                 // empty: the shooter manager's, or the first under this object
  engine::Ref<ThirdPersonCamera> thirdPersonCamera; // empty: the first in the scene
  bool lockInput = false;
  float aimCheckRange = 300.0f;
  std::uint32_t aimCheckLayers = physics::Physics::kDefaultQueryLayers;
  engine::SceneEvent onShotFired;

  // The input lock.
  void SetLockInput(bool locked);
  bool IsInputLocked() const { return lockInput; }
  // Aiming: the aim input is held, the soldier is alive and the input not locked.
  bool IsAiming() const { return aiming; }

  // The provider of the input steps (KeyboardInputProvider unless replaced).
  void SetProvider(std::shared_ptr<InputProvider> provider);
  const std::shared_ptr<InputProvider>& Provider();

  // What the steps set for this frame.
  void SetAimHeld(bool held) { aimHeld = held; }
  bool AimHeld() const { return aimHeld; }
  void SetShotHeld(bool held) { shotHeld = held; }
  bool ShotHeld() const { return shotHeld; }
  void SetCameraTurn(float horizontal, float vertical) { cameraTurn = glm::vec2(horizontal, vertical); }
  glm::vec2 CameraTurn() const { return cameraTurn; }

  // The parts it drives.
  ThirdPersonController* Controller() const;
  ShooterManager* Manager() const;
  Inventory* GetInventory() const;
  ThirdPersonCamera* Camera() const;

  // The aim: from the camera along its view (or from the soldier's eyes along its
  // heading), and what the last aim check found.
  glm::vec3 AimOrigin() const;
  glm::vec3 AimDirection() const;
  const AimCheck& LastAimCheck() const { return lastAimCheck; }
  // Runs the aim check now and tells the listeners.
  const AimCheck& RunAimCheck();

  using AimCheckListener = std::function<void(ShooterInput& input, const AimCheck& check)>;
  using ShotListener = std::function<void(ShooterInput& input)>;
  void AddAimCheckListener(AimCheckListener listener) { aimCheckListeners.push_back(std::move(listener)); }
  void AddShotListener(ShotListener listener) { shotListeners.push_back(std::move(listener)); }

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

private:
  void LetGo();
  void UpdateAim(ThirdPersonController& c);
  void FireStep();
  bool SoldierAlive() const;
  float SoldierHeight() const;
  void Tell();

  std::shared_ptr<InputProvider> provider;
  bool aiming = false;
  bool aimHeld = false;
  bool shotHeld = false;
  glm::vec2 cameraTurn{0.0f};
  AimCheck lastAimCheck;
  std::vector<AimCheckListener> aimCheckListeners;
  std::vector<ShotListener> shotListeners;
};

} // namespace kit
