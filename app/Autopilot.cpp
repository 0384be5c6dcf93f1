#include "Autopilot.h"

#include "game/kit/TouchButtonInput.h"
#include "game/levels/GunPickUp.h"
#include "game/levels/LevelFlow.h"
#include "game/mission/GameManager.h"
#include "game/player/ButtonController.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiControl.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <cmath>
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
// Closer than this the soldier stands and shoots rather than walking on.
constexpr float kStandRange = 22.0f;
// Taps come no faster than this, so a panel's tween has time to finish.
constexpr double kTapInterval = 0.5;
// The plant: how long the soldier stays on the bomb site.
constexpr double kPlantStay = 6.0;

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

bool Alive(const engine::GameObject& o) {
  const auto* health = o.GetComponent<kit::HealthController>();
  return health != nullptr && !health->IsDead();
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
  return false;
}

std::optional<glm::vec3> Autopilot::Goal(engine::GameObject& soldier, engine::GameObject*& enemy) {
  const glm::vec3 here = soldier.transform.Position();
  enemy = nullptr;
  // A gun lying in the level while the soldier's hands are empty.
  const auto* manager = soldier.GetComponent<kit::ShooterManager>();
  if (manager == nullptr || manager->CurrentWeapon() == nullptr) {
    float best = std::numeric_limits<float>::max();
    std::optional<glm::vec3> gun;
    for (game::GunPickUp* pickUp : engine::FindObjectsOfType<game::GunPickUp>()) {
      const glm::vec3 at = pickUp->Owner().transform.Position();
      if (const float d = glm::distance(here, at); d < best) {
        best = d;
        gun = at;
      }
    }
    if (gun) {
      return gun;
    }
  }
  // The nearest living enemy, the special target among them once it is out.
  game::LevelFlow* level = game::LevelFlow::Current();
  std::vector<engine::GameObject*> enemies = engine::FindObjectsWithTag("Enemy");
  if (engine::GameObject* special = level != nullptr ? level->specialBnda.Get() : nullptr) {
    if (special->ActiveInHierarchy()) {
      enemies.push_back(special);
    }
  }
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* o : enemies) {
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
  // The bomb site once shown: stand on it for the plant, then walk back to the start.
  if (engine::GameObject* site = level->bombPlace.Get(); site != nullptr && site->ActiveInHierarchy()) {
    const glm::vec3 at = site->transform.Position();
    if (!planted) {
      if (glm::length(glm::vec2(here.x - at.x, here.z - at.z)) < 1.0f) {
        atBombFor += engine::Time::DeltaTime();
        if (atBombFor >= kPlantStay) {
          planted = true;
          engine::Log::Info("autopilot: leaving the bomb");
        }
      }
      return at;
    }
    return start.value_or(here);
  }
  if (engine::GameObject* marker = level->specialBndaPos.Get()) {
    return marker->transform.Position();
  }
  return std::nullopt;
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
  if (input == nullptr || camera == nullptr) {
    LetGo();
    return;
  }
  const glm::vec3 here = soldier.transform.Position();
  if (!start) {
    start = here;
    planted = false;
    atBombFor = 0.0;
  }
  engine::GameObject* enemy = nullptr;
  const auto goal = Goal(soldier, enemy);

  // Where to walk: along the path to the goal, in the camera's frame.
  glm::vec3 walk(0.0f);
  float distance = 0.0f;
  if (goal) {
    distance = glm::length(glm::vec2(goal->x - here.x, goal->z - here.z));
    walk = Flat(NextStep(here, *goal) - here);
  }
  const bool inSight = enemy != nullptr && distance < kSightRange;
  // Stand and shoot only while the aim finds a target; behind cover, walk on round it.
  if (inSight && distance < kStandRange && input->LastAimCheck().target.Get() != nullptr) {
    walk = glm::vec3(0.0f);
  }
  // Stuck against something: step sideways a moment.
  if (glm::length(walk) > 0.0f) {
    stillFor = glm::distance(here, lastPosition) < 0.02f ? stillFor + dt : 0.0;
    if (stillFor > 1.0) {
      sidestepFor = 0.8;
      stillFor = 0.0;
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
    sideways = 1.0f;
    ahead = 0.0f;
  }
  touch.SetAxis(kMoveX, sideways);
  touch.SetAxis(kMoveY, ahead);

  // Where to look: at the enemy's chest when in sight, else along the walk.
  glm::vec3 look = walk;
  if (inSight) {
    look = enemy->transform.Position() + glm::vec3(0.0f, 1.2f, 0.0f) - input->AimOrigin();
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
  // Reload an empty clip that does not reload itself.
  const auto* manager = soldier.GetComponent<kit::ShooterManager>();
  const kit::ShooterWeapon* weapon = manager != nullptr ? manager->CurrentWeapon() : nullptr;
  engine::Input& keys = engine::Input::Current();
  if (reloadDown) {
    keys.ReleaseKey(kReloadKey);
    reloadDown = false;
  } else if (weapon != nullptr && !weapon->HasAmmo() && !weapon->IsReloading()) {
    keys.PressKey(kReloadKey);
    reloadDown = true;
  }
}

} // namespace app
