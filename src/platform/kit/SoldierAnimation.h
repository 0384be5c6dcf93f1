#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Animator;
}

namespace kit {

class ShooterWeapon;

// Tells a soldier's animator what the soldier does, for the player's soldier and the
// enemies alike, each frame before the animator plays (frame stage 2):
//   { "type": "SoldierAnimation" }
//
// The base layer's parameters name its states, exactly one of them on: "idle", "walk",
// "run", "sprint", "crouchIdle", "crouchWalk", "proneIdle", "crawl", or none while
// "dead" (the health controller died) or "win" (set by the results) is on. The speed is
// the soldier's own over the ground: below `walkSpeed` it stands, from `runSpeed` it
// runs, from `sprintSpeed` (or when its controller sprints) it sprints.
//
// An enemy crouches (the crouching states) while its AI keeps it down behind cover.
//
// The upper-body layer's: "hit" for `hitHold` seconds after damage (for an enemy, also
// after a shot that passed close), "reload" while
// the gun reloads, "switch" for `switchHold` seconds after the gun in the hand changed,
// "holster" while the hands are empty, "fire" for `fireHold` seconds after a shot (each
// shot restarts the layer's "Fire" state, so every shot kicks), "aim" while aiming (an
// enemy aims while it shoots, looks for what alarmed it or has risen from cover), else "upperNone". Lying
// down the gun is held by the prone clips: only "hit" and "reload" play over them.
//
// While it aims or fires standing or crouched, the body bends to the aim's pitch (the
// player's aim, or where an enemy aims), within `maxAimPitch` degrees up or down,
// through the skeleton pose on the same object; the bend eases in and out at
// `aimBendSpeed` (share of the way a second).
class SoldierAnimation : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SoldierAnimation>& d);

  engine::Ref<engine::Animator> animator; // empty: the one on this object
  std::string upperLayer = "UpperBody";
  float walkSpeed = 0.3f;   // m/s
  float runSpeed = 2.2f;    // m/s
  float sprintSpeed = 4.8f; // m/s
  float fireHold = 0.2f;    // s
  float hitHold = 0.15f;    // s
  float switchHold = 0.5f;  // s
  float maxAimPitch = 60.0f;
  float aimBendSpeed = 10.0f;

  // What was told in the last update.
  const std::string& BaseState() const { return baseState; }
  const std::string& UpperState() const { return upperState; }
  float Speed() const { return speed; }
  // Degrees up (below 0: down) the aim points, and how far the bend to it is in (0..1).
  float AimPitch() const { return aimPitch; }
  float AimBend() const { return aimBend; }

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  ShooterWeapon* HeldGun() const;
  void BendToAim(bool aimingNow, double dt);

  glm::vec3 lastPosition{0.0f};
  bool placed = false;
  float speed = 0.0f;
  float lastHealth = -1.0f;
  double lastShotAt = -1e9; // an enemy's last shot at it, near miss or hit
  int lastShots = -1;
  const ShooterWeapon* lastGun = nullptr;
  double sinceShot = 1e9, sinceHit = 1e9, sinceSwitch = 1e9;
  std::string baseState, upperState;
  float aimPitch = 0.0f;
  float aimBend = 0.0f;
};

} // namespace kit
