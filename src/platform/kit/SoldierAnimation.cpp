/*
 * Turns what can be observed about a soldier into animator parameters. OnUpdate polls the other
 * components of the object (controller, input, AI, health, gun) and compares position, health and
 * shot counts with those of the last update. A change restarts a timer, and the timers and flags
 * then pick one base state and one upper state by priority. The upper state decides whether
 * BendToAim leans the skeleton, and both states are written out as bools at the end. Without an
 * animator that has a controller, an update returns before it touches any stored reading.
 */
#include "platform/kit/SoldierAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/SkeletonPose.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/ai/ShooterAI.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {
namespace {

// Each name is both a state and the animator bool it switches, so a state picked in OnUpdate has
// to be listed here or in kUpper for its bool to be written.
constexpr std::array<const char*, 10> kBase{"idle",       "walk",      "run",   "sprint", "crouchIdle",
                                            "crouchWalk", "proneIdle", "crawl", "dead",   "win"};
constexpr std::array<const char*, 7> kUpper{"upperNone", "aim", "fire", "reload", "switch", "holster", "hit"};

} // namespace

void SoldierAnimation::Describe(engine::TypeDescription<SoldierAnimation>& d) {
  d.Field("animator", &SoldierAnimation::animator);
  d.Field("upperLayer", &SoldierAnimation::upperLayer);
  d.Field("walkSpeed", &SoldierAnimation::walkSpeed);
  d.Field("runSpeed", &SoldierAnimation::runSpeed);
  d.Field("sprintSpeed", &SoldierAnimation::sprintSpeed);
  d.Field("fireHold", &SoldierAnimation::fireHold);
  d.Field("hitHold", &SoldierAnimation::hitHold);
  d.Field("switchHold", &SoldierAnimation::switchHold);
  d.Field("maxAimPitch", &SoldierAnimation::maxAimPitch, engine::FieldRange::Between(0, 90));
  d.Field("aimBendSpeed", &SoldierAnimation::aimBendSpeed, engine::FieldRange::AtLeast(0));
}
REGISTER_COMPONENT(SoldierAnimation);

void SoldierAnimation::OnStart() {
  lastPosition = Owner().transform.Position();
  placed = true;
}

// With a ShooterManager on the object its answer counts even when it is null; the AI's gun is
// asked for only when there is no manager.
ShooterWeapon* SoldierAnimation::HeldGun() const {
  if (const auto* manager = Owner().GetComponent<ShooterManager>()) {
    return manager->CurrentWeapon();
  }
  if (auto* ai = Owner().GetComponent<ShooterAI>()) {
    return ai->Gun();
  }
  return nullptr;
}

// Called in each full update, not just while aiming, because the bend also has to ease back out.
void SoldierAnimation::BendToAim(bool aimingNow, double dt) {
  glm::vec3 direction(0.0f);
  if (auto* ai = Owner().GetComponent<ShooterAI>()) {
    const ShooterWeapon* gun = ai->Gun();
    const glm::vec3 from = gun != nullptr ? gun->MuzzlePosition() : Owner().transform.Position();
    direction = ai->AimPoint() - from;
  } else if (const auto* input = Owner().GetComponent<ShooterInput>()) {
    direction = input->AimDirection();
  }
  const float length = glm::length(direction);
  // While not aiming, or with no usable direction, the last pitch is kept, so the body straightens
  // from the angle it held. A direction of (0, 1, 1) has a y / length of about 0.707, which gives
  // 45 degrees up.
  if (aimingNow && length > 1e-4f) {
    const float up = glm::degrees(std::asin(std::clamp(direction.y / length, -1.0f, 1.0f)));
    aimPitch = std::clamp(up, -maxAimPitch, maxAimPitch);
  }
  const float goal = aimingNow ? 1.0f : 0.0f;
  // Moves by a share of what is left: at speed 10 and a frame of 0.02 s, a fifth of it. The clamp
  // keeps a long frame from overshooting, and the snap below ends an approach that would otherwise
  // only creep closer.
  aimBend += (goal - aimBend) * std::clamp(aimBendSpeed * static_cast<float>(dt), 0.0f, 1.0f);
  if (std::abs(goal - aimBend) < 1e-3f) {
    aimBend = goal;
  }
  if (auto* pose = Owner().GetComponent<engine::SkeletonPose>()) {
    pose->SetBend(aimPitch * aimBend);
  }
}

void SoldierAnimation::OnUpdate() {
  engine::Animator* a = animator ? animator.Get() : Owner().GetComponent<engine::Animator>();
  if (a == nullptr || !a->controller) {
    return;
  }
  const double dt = engine::Time::DeltaTime();
  const glm::vec3 position = Owner().transform.Position();
  if (!placed) {
    lastPosition = position;
    placed = true;
  }
  // A frame of no length would divide by zero, so it leaves the speed alone. Height is dropped so
  // that falling does not count as walking.
  if (dt > 0.0) {
    glm::vec3 moved = position - lastPosition;
    moved.y = 0.0f;
    // Eased a little, so one uneven frame does not flip the gait.
    const float now = glm::length(moved) / static_cast<float>(dt);
    speed += (now - speed) * std::min(1.0f, static_cast<float>(dt) * 12.0f);
  }
  lastPosition = position;
  // The timers advance before the checks below reset them, so an event seen in this update reads
  // as 0 seconds ago.
  sinceShot += dt;
  sinceHit += dt;
  sinceSwitch += dt;

  const auto* controller = Owner().GetComponent<ThirdPersonController>();
  const auto* input = Owner().GetComponent<ShooterInput>();
  auto* ai = Owner().GetComponent<ShooterAI>();
  const auto* health = Owner().GetComponent<HealthController>();
  const bool dead = (health != nullptr && health->IsDead()) || (ai != nullptr && ai->IsDead());
  const bool crouching = (controller != nullptr && controller->IsCrouching()) || (ai != nullptr && ai->IsCrouching());
  const bool prone = controller != nullptr && controller->IsProne();
  const bool sprinting = controller != nullptr && controller->IsSprinting();
  if (health != nullptr) {
    // A negative lastHealth means there is no earlier reading to compare with. Healing only moves
    // the mark for the next comparison.
    if (lastHealth >= 0.0f && health->CurrentHealth() < lastHealth && !dead) {
      sinceHit = 0.0;
    }
    lastHealth = health->CurrentHealth();
  }
  // An enemy flinches at a shot that only passed close, too.
  if (ai != nullptr) {
    if (ai->LastShotAtTime() > lastShotAt && !dead) {
      sinceHit = 0.0;
    }
    lastShotAt = ai->LastShotAtTime();
  }
  ShooterWeapon* gun = HeldGun();
  // Only one gun replacing another is a switch, not drawing into empty hands or putting a gun
  // away. Taking over the new gun's count keeps shots it fired earlier from reading as a shot now.
  if (gun != lastGun) {
    if (lastGun != nullptr && gun != nullptr) {
      sinceSwitch = 0.0;
    }
    lastGun = gun;
    lastShots = gun != nullptr ? gun->ShotsFired() : -1;
  }
  const bool shot = gun != nullptr && gun->ShotsFired() != lastShots;
  if (gun != nullptr) {
    lastShots = gun->ShotsFired();
  }
  if (shot) {
    sinceShot = 0.0;
  }

  const bool moving = speed >= walkSpeed;
  // This bool is an input here: it is read back from the animator, and the loop at the end skips
  // it so as not to clear it.
  if (a->GetBool("win")) {
    baseState = "win";
  } else if (dead) {
    baseState = "dead";
  } else if (prone) {
    baseState = moving ? "crawl" : "proneIdle";
  } else if (crouching) {
    baseState = moving ? "crouchWalk" : "crouchIdle";
  } else if (!moving) {
    baseState = "idle";
  } else if (sprinting || speed >= sprintSpeed) {
    baseState = "sprint";
  } else {
    baseState = speed >= runSpeed ? "run" : "walk";
  }

  bool aiming = input != nullptr && input->IsAiming();
  if (ai != nullptr) {
    const AiState state = ai->State();
    aiming = state == AiState::Shoot || state == AiState::Suspicious || state == AiState::LostTarget ||
             (state == AiState::Cover && ai->IsAiming());
  }
  // The first match wins, so the order is the priority: a hit interrupts a reload, and a reload
  // hides firing and aiming. At 8 shots a second the gap of 0.125 s is shorter than a fireHold of
  // 0.2 s, so steady fire stays in "fire".
  if (dead || baseState == "win") {
    upperState = "upperNone";
  } else if (sinceHit < hitHold) {
    upperState = "hit";
  } else if (gun != nullptr && gun->IsReloading()) {
    upperState = "reload";
  } else if (prone) {
    upperState = "upperNone";
  } else if (sinceSwitch < switchHold) {
    upperState = "switch";
  } else if (gun == nullptr && (controller != nullptr || ai != nullptr)) {
    upperState = "holster";
  } else if (sinceShot < fireHold) {
    upperState = "fire";
  } else if (aiming) {
    upperState = "aim";
  } else {
    upperState = "upperNone";
  }

  BendToAim(upperState == "aim" || upperState == "fire", dt);

  for (const char* name : kBase) {
    // The string_view compares the text; two bare pointers would compare addresses.
    if (std::string_view(name) != "win") {
      a->SetBool(name, baseState == name);
    }
  }
  for (const char* name : kUpper) {
    a->SetBool(name, upperState == name);
  }
  // Between quick shots the bool stays on and would not start the clip over, so it is played again
  // from 0.
  if (shot && upperState == "fire") {
    const int layer = a->LayerIndex(upperLayer);
    if (layer >= 0) {
      a->Play("Fire", layer, 0.0);
    }
  }
}

} // namespace kit
