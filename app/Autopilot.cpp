#include "Autopilot.h"

#include "game/data/PrefKeys.h"
#include "game/kit/TouchButtonInput.h"
#include "game/levels/GunPickUp.h"
#include "game/levels/LevelFlow.h"
#include "game/mission/GameManager.h"
#include "game/mission/ItemPick_Custom.h"
#include "game/player/ButtonController.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiControl.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/KitCasts.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Physics.h"
#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace app {
namespace {

constexpr int kFinger = 9;
constexpr const char* kMoveX = "Horizontal";
constexpr const char* kMoveY = "Vertical";
constexpr const char* kFire = "RT";
constexpr const char* kReloadKey = "R";
// An enemy this close (straight line) is faced and, once the aim finds it, shot.
constexpr float kSightRange = 45.0f;
// Fighting range: farther than this the soldier closes in on the enemy it sees; nearer
// than `kBackOff` it backs off (the enemies' guns reach about 20 m); in between it
// stands and strafes. Two or more enemies in sight within `kFightRange` send it back too.
constexpr float kCloseIn = 30.0f;
constexpr float kBackOff = 17.0f;
constexpr float kFightRange = 26.0f;
constexpr double kStrafeTime = 1.2;
// An enemy lost from sight nearer than `kCloseIn` is waited for this long.
constexpr double kHoldTime = 2.5;
// Heights above a soldier's feet: its eyes, and the chest it aims at.
constexpr float kEyeHeight = 1.6f;
constexpr float kChestHeight = 1.3f;
// Below this share of its health, with no enemy in sight, the soldier goes for a health
// pack.
constexpr float kHurt = 0.8f;
// The trail: a point every few metres, as many as this.
constexpr float kTrailStep = 3.0f;
constexpr std::size_t kTrailLength = 200;
// A line of the soldier's state in the debug log, this often (game seconds).
constexpr double kStatusInterval = 2.0;
// The place to run to once the bomb is planted (it shows from then on).
constexpr const char* kSafeZone = "SafeZone";
// The main gun's button, and how long after tapping it the soldier waits for the gun.
constexpr const char* kMainGunButton = "/Canvas/PlayControls/GunButtons/MainGun";
constexpr double kGunSwitchInterval = 2.0;
// Taps come no faster than this, so a panel's tween has time to finish.
constexpr double kTapInterval = 0.5;

// The controls the autopilot presses when they show, in order: the film's skip, the
// briefing's START, the end-of-mission controls.
struct Control {
  const char* path;
  const char* outcome; // set when this control ends the mission
};
constexpr Control kControls[] = {
    {"/Canvas/OpeningVideo/Skip", nullptr},
    {"/Canvas/Tactile/Start", nullptr},
    {"/Canvas/CompletePanel/Next", "won"},
    {"/Canvas/FailPanel/Home", "lost"},
};

float YawOf(const glm::vec3& v) {
  return glm::degrees(std::atan2(v.x, v.z));
}

float PitchOf(const glm::vec3& v) {
  const float flat = std::sqrt(v.x * v.x + v.z * v.z);
  return glm::degrees(std::atan2(-v.y, flat));
}

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : glm::vec3(0.0f);
}

// The centre of the control when a finger put there would press it.
bool Alive(const engine::GameObject& o) {
  const auto* health = o.GetComponent<kit::HealthController>();
  return health != nullptr && !health->IsDead();
}

// The soldier holds a gun, and it is not the main gun of the loadout.
bool HoldsPistol() {
  game::GameManager* mission = game::GameManager::Instance.Get();
  engine::GameObject* soldier = mission != nullptr ? mission->character.Get() : nullptr;
  const auto* manager = soldier != nullptr ? soldier->GetComponent<kit::ShooterManager>() : nullptr;
  const kit::ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  if (weapon == nullptr || !Alive(*soldier)) {
    return false;
  }
  const std::string main = game::GetString(engine::Prefs(), game::keys::GunSelected_1);
  return !main.empty() && weapon->Owner().name.find(main) == std::string::npos;
}

std::optional<glm::vec2> Reachable(const char* path) {
  engine::GameObject* object = engine::FindByPath(path);
  if (object == nullptr || !object->ActiveInHierarchy()) {
    return std::nullopt;
  }
  const auto rect = engine::UiSystem::RectOf(*object);
  engine::GameObject* receiver = engine::UiSystem::ReceiverOf(*object);
  if (!rect || receiver == nullptr) {
    return std::nullopt;
  }
  for (engine::UiControl* control : receiver->GetComponents<engine::UiControl>()) {
    if (control->IsActiveAndEnabled() && !control->IsInteractable()) {
      return std::nullopt;
    }
  }
  const glm::vec2 centre = rect->Center();
  if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(engine::Screen::Width()) ||
      centre.y > static_cast<float>(engine::Screen::Height())) {
    return std::nullopt;
  }
  if (engine::UiSystem::Current().HitTest(centre).receiver != receiver) {
    return std::nullopt;
  }
  return centre;
}

template <typename T> std::optional<glm::vec3> Nearest(const glm::vec3& here) {
  std::optional<glm::vec3> best;
  for (T* item : engine::FindObjectsOfType<T>()) {
    const glm::vec3 at = item->Owner().transform.Position();
    if (!best || glm::distance(here, at) < glm::distance(here, *best)) {
      best = at;
    }
  }
  return best;
}

std::optional<glm::vec3> NearestHealthPack(const glm::vec3& here) {
  std::optional<glm::vec3> best;
  for (game::ItemPick_Custom* item : engine::FindObjectsOfType<game::ItemPick_Custom>()) {
    if (item->itemType != game::ItemType::Health) {
      continue;
    }
    const glm::vec3 at = item->Owner().transform.Position();
    if (!best || glm::distance(here, at) < glm::distance(here, *best)) {
      best = at;
    }
  }
  return best;
}

} // namespace

void Autopilot::SetOn(bool value) {
  if (on && !value) {
    LetGo();
  }
  on = value;
  engine::Log::Info(std::string("autopilot ") + (on ? "on" : "off"));
}

void Autopilot::LetGo() {
  touch::TouchInput& touch = touch::TouchInput::Current();
  touch.SetAxis(kMoveX, 0.0f);
  touch.SetAxis(kMoveY, 0.0f);
  touch.SetAxis(game::Touch_Pad::kStickHorizontalAxis, 0.0f);
  touch.SetAxis(game::Touch_Pad::kStickVerticalAxis, 0.0f);
  if (firing) {
    touch.SetButtonUp(kFire);
    firing = false;
  }
  if (reloadDown) {
    engine::Input::Current().ReleaseKey(kReloadKey);
    reloadDown = false;
  }
  if (fingerDown) {
    engine::Input::Current().ReleasePointer(kFinger, fingerAt);
    fingerDown = false;
  }
  if (game::ButtonController* buttons = game::ButtonController::Instance.Get()) {
    buttons->isAiming = false;
    buttons->isAutoRunning = false;
  }
}

void Autopilot::BeforeFrame(double dt) {
  if (!on) {
    return;
  }
  if (Taps(dt)) {
    return;
  }
  game::GameManager* mission = game::GameManager::Instance.Get();
  engine::GameObject* soldier = mission != nullptr ? mission->character.Get() : nullptr;
  if (soldier == nullptr || !soldier->ActiveInHierarchy() || !Alive(*soldier)) {
    LetGo();
    start.reset();
    return;
  }
  Play(*soldier, dt);
}

// A finger taps a control over two frames; true while the finger is busy.
bool Autopilot::Taps(double dt) {
  engine::Input& input = engine::Input::Current();
  if (fingerDown) {
    input.ReleasePointer(kFinger, fingerAt);
    fingerDown = false;
    return true;
  }
  tapWait -= dt;
  if (tapWait > 0.0) {
    return false;
  }
  for (const Control& control : kControls) {
    if (const auto at = Reachable(control.path)) {
      if (control.outcome != nullptr && outcome.empty()) {
        outcome = control.outcome;
        outcomeGameTime = engine::Time::GameTime();
        engine::Log::Info(std::string("autopilot: the mission is ") + control.outcome);
      }
      LetGo();
      fingerAt = *at;
      input.PressPointer(kFinger, fingerAt);
      fingerDown = true;
      tapWait = kTapInterval;
      engine::Log::Info(std::string("autopilot taps ") + control.path);
      return true;
    }
  }
  // The main gun's button while the pistol is in hand.
  if (HoldsPistol()) {
    if (const auto at = Reachable(kMainGunButton)) {
      LetGo();
      fingerAt = *at;
      input.PressPointer(kFinger, fingerAt);
      fingerDown = true;
      tapWait = kGunSwitchInterval;
      engine::Log::Info(std::string("autopilot taps ") + kMainGunButton);
      return true;
    }
  }
  return false;
}

// The nearest living enemy the soldier can see: within sight range, and a ray from its
// eyes, or from the camera over its shoulder (what the screen shows), to the enemy's
// chest meets the enemy first.
Autopilot::Sighting Autopilot::LookAround(engine::GameObject& soldier, const glm::vec3& camera) const {
  Sighting sight;
  const glm::vec3 eye = soldier.transform.Position() + glm::vec3(0.0f, kEyeHeight, 0.0f);
  const auto clear = [&](const glm::vec3& from, const glm::vec3& to, const engine::GameObject& enemy) {
    const float length = glm::distance(from, to);
    physics::RaycastHit hit;
    return length < 1e-3f ||
           !kit::KitCasts::Raycast(from, (to - from) / length, length, physics::Physics::kDefaultQueryLayers, &soldier,
                                   hit) ||
           kit::KitCasts::IsOwnedBy(hit.object, &enemy);
  };
  for (engine::GameObject* o : engine::FindObjectsWithTag("Enemy")) {
    if (!Alive(*o)) {
      continue;
    }
    const glm::vec3 chest = o->transform.Position() + glm::vec3(0.0f, kChestHeight, 0.0f);
    const float d = glm::distance(eye, chest);
    if (d > kSightRange || (!clear(eye, chest, *o) && !clear(camera, chest, *o))) {
      continue;
    }
    if (d < kFightRange) {
      ++sight.near;
    }
    if (sight.enemy == nullptr || d < sight.distance) {
      sight.enemy = o;
      sight.distance = d;
    }
  }
  return sight;
}

std::optional<glm::vec3> Autopilot::Goal(engine::GameObject& soldier, engine::GameObject*& enemy) {
  const glm::vec3 here = soldier.transform.Position();
  enemy = nullptr;
  game::GameManager* mission = game::GameManager::Instance.Get();
  game::LevelFlow* level = game::LevelFlow::Current();
  // The bomb is planted: away to the safe zone, whatever else is about.
  if (mission != nullptr && mission->bombPlanted && level != nullptr) {
    if (engine::GameObject* safe = engine::FindByExactName(kSafeZone)) {
      return safe->transform.Position();
    }
    return start.value_or(here);
  }
  // A gun lying in the level while the soldier's hands are empty.
  const auto* manager = soldier.GetComponent<kit::ShooterManager>();
  if (manager == nullptr || manager->CurrentWeapon() == nullptr) {
    if (const auto gun = Nearest<game::GunPickUp>(here)) {
      return gun;
    }
  }
  // Hurt: the nearest health pack.
  const auto* health = soldier.GetComponent<kit::HealthController>();
  if (health != nullptr && health->CurrentHealth() < kHurt * health->MaxHealth()) {
    if (const auto pack = NearestHealthPack(here)) {
      return pack;
    }
  }
  // The nearest living enemy.
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* o : engine::FindObjectsWithTag("Enemy")) {
    if (!Alive(*o)) {
      continue;
    }
    if (const float d = glm::distance(here, o->transform.Position()); d < best) {
      best = d;
      enemy = o;
    }
  }
  if (enemy != nullptr) {
    return enemy->transform.Position();
  }
  if (level == nullptr) {
    return std::nullopt;
  }
  // None awake near by: the nearest of the base's enemies still standing, as the
  // briefing placed them (the far ones sleep until the soldier comes near).
  if (engine::GameObject* group = level->Owner().FindByPath("Enemies")) {
    for (kit::HealthController* health :
         group->GetComponentsInChildren<kit::HealthController>(engine::Search::IncludeInactive)) {
      if (health->IsDead()) {
        continue;
      }
      if (const float d = glm::distance(here, health->Owner().transform.Position()); d < best) {
        best = d;
        enemy = &health->Owner();
      }
    }
    if (enemy != nullptr) {
      const glm::vec3 at = enemy->transform.Position();
      enemy = nullptr;
      return at;
    }
  }
  // The bomb site once shown: walking onto it plants the bomb.
  if (engine::GameObject* site = level->bombPlace.Get(); site != nullptr && site->ActiveInHierarchy()) {
    return site->transform.Position();
  }
  if (engine::GameObject* marker = level->specialBndaPos.Get(); marker != nullptr && marker->ActiveInHierarchy()) {
    return marker->transform.Position();
  }
  return std::nullopt;
}

std::optional<glm::vec3> Autopilot::Retreat(const glm::vec3& here, const glm::vec3& enemy) {
  // Trail points reached, or no farther from the enemy than the soldier, are passed.
  while (!trail.empty()) {
    const glm::vec3& back = trail.back();
    const float flat = glm::length(glm::vec2(back.x - here.x, back.z - here.z));
    if (flat > 1.0f && glm::distance(back, enemy) > glm::distance(here, enemy) - 0.5f) {
      return back;
    }
    trail.pop_back();
  }
  return std::nullopt;
}

void Autopilot::Status(engine::GameObject& soldier, const Sighting& sight) {
  if (engine::Time::GameTime() < nextStatus) {
    return;
  }
  nextStatus = engine::Time::GameTime() + kStatusInterval;
  int alive = 0;
  for (engine::GameObject* o : engine::FindObjectsWithTag("Enemy")) {
    alive += Alive(*o) ? 1 : 0;
  }
  const auto* health = soldier.GetComponent<kit::HealthController>();
  const auto* manager = soldier.GetComponent<kit::ShooterManager>();
  const kit::ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  const glm::vec3 at = soldier.transform.Position();
  char line[200];
  std::snprintf(
      line, sizeof line, "autopilot: at %.1f %.1f, health %.0f, clip %d, %d enemies awake, %d in sight%s", at.x, at.z,
      health != nullptr ? health->CurrentHealth() : 0.0f, weapon != nullptr ? weapon->ammoInClip : 0, alive,
      sight.enemy != nullptr ? 1 + sight.near : 0,
      sight.enemy != nullptr ? (", nearest " + std::to_string(static_cast<int>(sight.distance)) + " m").c_str() : "");
  engine::Log::Info(line);
}

// Where to head now on the way from `from` to `to`: the first corner of the mesh's
// path that is not underfoot, or straight there without a mesh.
glm::vec3 Autopilot::NextStep(const glm::vec3& from, const glm::vec3& to) {
  const nav::NavMeshSurface* surface = engine::FindObjectOfType<nav::NavMeshSurface>();
  const nav::NavMesh* mesh = surface != nullptr ? const_cast<nav::NavMeshSurface*>(surface)->Mesh() : nullptr;
  if (mesh == nullptr || mesh->IsEmpty()) {
    return to;
  }
  const nav::NavMeshPath path = mesh->CalculatePath(from, to);
  for (const glm::vec3& corner : path.corners) {
    if (glm::length(glm::vec2(corner.x - from.x, corner.z - from.z)) > 0.6f) {
      return corner;
    }
  }
  return to;
}

void Autopilot::Play(engine::GameObject& soldier, double dt) {
  touch::TouchInput& touch = touch::TouchInput::Current();
  kit::ShooterInput* input = soldier.GetComponent<kit::ShooterInput>();
  game::ButtonController* buttons = game::ButtonController::Instance.Get();
  game::Touch_Pad* pad = game::Touch_Pad::dragPad.Get();
  const kit::ThirdPersonCamera* camera = input != nullptr ? input->Camera() : nullptr;
  game::GameManager* mission = game::GameManager::Instance.Get();
  if (input == nullptr || camera == nullptr) {
    LetGo();
    return;
  }
  const glm::vec3 here = soldier.transform.Position();
  if (!start) {
    start = here;
    trail.clear();
  }
  const bool planted = mission != nullptr && mission->bombPlanted;
  // A hit shows on the screen (the damage marker, the vignette): the soldier notes when.
  if (const auto* health = soldier.GetComponent<kit::HealthController>()) {
    if (health->CurrentHealth() < lastHealth) {
      hurtTime = engine::Time::GameTime();
    }
    lastHealth = health->CurrentHealth();
  }
  const Sighting sight = LookAround(soldier, input->AimOrigin());
  Status(soldier, sight);
  engine::GameObject* enemy = nullptr;
  const auto goal = Goal(soldier, enemy);
  if (sight.enemy != nullptr && !planted) {
    enemy = sight.enemy;
  }

  // Where to walk: along the path to the goal; in a fight, by the distance to the enemy.
  glm::vec3 walk(0.0f);
  bool retreating = false;
  if (enemy == sight.enemy && enemy != nullptr && !planted) {
    const glm::vec3 at = enemy->transform.Position();
    const bool crowded = sight.near >= 2 && sight.distance < kFightRange;
    if (sight.distance > kCloseIn) {
      walk = Flat(NextStep(here, at) - here);
    } else if (sight.distance < kBackOff || crowded) {
      const auto back = Retreat(here, at);
      walk = back ? Flat(NextStep(here, *back) - here) : Flat(here - at);
      retreating = true;
    } else {
      // At fighting range: strafe from side to side, so the enemy's aim trails behind.
      strafeFor -= dt;
      if (strafeFor <= 0.0) {
        strafe = -strafe;
        strafeFor = kStrafeTime;
      }
      const glm::vec3 toEnemy = Flat(at - here);
      walk = glm::vec3(toEnemy.z, 0.0f, -toEnemy.x) * strafe;
    }
  } else if (!planted && engine::Time::GameTime() - hurtTime < kHoldTime) {
    // Hit by an enemy out of sight: back off the way the soldier came.
    if (const auto back = Retreat(here, lastSeenAt)) {
      walk = Flat(NextStep(here, *back) - here);
      retreating = true;
    }
  } else if (goal && !planted && engine::Time::GameTime() - lastSeenTime < kHoldTime &&
             glm::distance(here, lastSeenAt) < kCloseIn) {
    // An enemy just went out of sight: hold and let it come round the corner.
  } else if (goal) {
    walk = Flat(NextStep(here, *goal) - here);
  }
  if (sight.enemy != nullptr) {
    lastSeenTime = engine::Time::GameTime();
    lastSeenAt = sight.enemy->transform.Position();
  }
  // The trail: where the soldier has been, to back off along.
  if (!retreating && (trail.empty() || glm::distance(trail.back(), here) > kTrailStep)) {
    trail.push_back(here);
    if (trail.size() > kTrailLength) {
      trail.erase(trail.begin());
    }
  }
  // Stuck against something: step the other way a moment.
  if (glm::length(walk) > 0.0f) {
    stillFor = glm::distance(here, lastPosition) < 0.02f ? stillFor + dt : 0.0;
    if (stillFor > 0.6) {
      sidestepFor = 0.8;
      stillFor = 0.0;
      strafe = -strafe;
      strafeFor = kStrafeTime;
    }
  }
  lastPosition = here;
  const glm::vec3 aim = input->AimDirection();
  const glm::vec3 forward = Flat(aim);
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  float sideways = glm::dot(walk, right);
  float ahead = glm::dot(walk, forward);
  if (sidestepFor > 0.0) {
    sidestepFor -= dt;
    sideways = strafe;
    ahead = 0.0f;
  }
  // Running from the bomb: the run button, steered along the way.
  if (buttons != nullptr) {
    buttons->isAutoRunning = planted && glm::length(walk) > 0.0f;
  }
  touch.SetAxis(kMoveX, sideways);
  touch.SetAxis(kMoveY, ahead);

  // Where to look: at the enemy in sight, else along the walk.
  const bool inSight = enemy != nullptr && enemy == sight.enemy;
  glm::vec3 look = walk;
  if (inSight) {
    look = enemy->transform.Position() + glm::vec3(0.0f, kChestHeight, 0.0f) - input->AimOrigin();
  }
  float horizontal = 0.0f;
  float vertical = 0.0f;
  if (pad != nullptr && glm::length(look) > 1e-3f) {
    // A full stick turns this far in a frame; ask for about half the way each frame.
    const float full = game::Touch_Pad::kStickPixelsPerSecond * static_cast<float>(dt) * 0.0061f *
                       std::max(pad->_currentSensitivity, 1.0f) * camera->turnSensitivity;
    const float yawError = std::remainder(YawOf(look) - YawOf(aim), 360.0f);
    const float pitchError = inSight ? PitchOf(look) - PitchOf(aim) : -PitchOf(aim) + 5.0f;
    horizontal = std::clamp(0.6f * yawError / full, -1.0f, 1.0f);
    vertical = std::clamp(-0.6f * pitchError / full, -1.0f, 1.0f);
  }
  touch.SetAxis(game::Touch_Pad::kStickHorizontalAxis, horizontal);
  touch.SetAxis(game::Touch_Pad::kStickVerticalAxis, vertical);

  // Aim and fire while the aim check finds a living target.
  if (buttons != nullptr) {
    buttons->isAiming = inSight;
  }
  const bool shoot = inSight && input->LastAimCheck().target.Get() != nullptr;
  if (shoot != firing) {
    shoot ? touch.SetButtonDown(kFire) : touch.SetButtonUp(kFire);
    firing = shoot;
  }
  // Reload an empty clip that does not reload itself, and a low one out of a fight.
  const auto* manager = soldier.GetComponent<kit::ShooterManager>();
  const kit::ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  engine::Input& keys = engine::Input::Current();
  if (reloadDown) {
    keys.ReleaseKey(kReloadKey);
    reloadDown = false;
  } else if (weapon != nullptr && !weapon->IsReloading() && weapon->ReserveAmmo() > 0 &&
             (!weapon->HasAmmo() ||
              (sight.enemy == nullptr && weapon->ammoInClip < weapon->clipSize / 2 && !weapon->infiniteAmmo))) {
    keys.PressKey(kReloadKey);
    reloadDown = true;
  }
}

} // namespace app
