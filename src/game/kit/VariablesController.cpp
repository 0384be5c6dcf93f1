/*
 * Caps the frame rate when the scene starts and lets scene data swap the player's character
 * variant or load the scene again. OnCreate publishes the component through Instance, so a later
 * one replaces an earlier one there. A swap moves the third-person camera along with the active
 * variant.
 */
#include "game/kit/VariablesController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Application.h"
#include "platform/kit/ThirdPersonCamera.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 300;
// ChangeCharacter cycles through the first four variants.
constexpr int kVariants = 4;

} // namespace

void VariablesController::Describe(engine::TypeDescription<VariablesController>& d) {
  d.Field("touchSensitivityProne", &VariablesController::touchSensitivityProne);
  d.Field("touchSensitivityWalk", &VariablesController::touchSensitivityWalk);
  d.Field("touchSensitivityCrouch", &VariablesController::touchSensitivityCrouch);
  d.Field("playerPrefabs", &VariablesController::playerPrefabs);
  d.Operation("ChangeCharacter", &VariablesController::ChangeCharacter);
  d.Operation("ReloadScene", &VariablesController::ReloadScene);
}
REGISTER_COMPONENT(VariablesController);

void VariablesController::OnCreate() {
  Instance = this;
}

void VariablesController::OnStart() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

// The scan runs from index 3 down and stops at the first active variant: with 2 active it switches
// to 1, and with 0 active it wraps to 3. A list shorter than four throws std::out_of_range at the
// first step. If none of the four is active, nothing changes.
void VariablesController::ChangeCharacter() {
  for (int i = kVariants - 1; i >= 0; --i) {
    engine::GameObject& current = *playerPrefabs.at(static_cast<std::size_t>(i));
    if (!current.ActiveSelf()) {
      continue;
    }
    const int below = i == 0 ? kVariants - 1 : i - 1;
    engine::GameObject& next = *playerPrefabs.at(static_cast<std::size_t>(below));
    current.SetActive(false);
    next.SetActive(true);
    kit::ThirdPersonCamera* camera = engine::FindObjectOfType<kit::ThirdPersonCamera>();
    if (camera == nullptr) {
      throw engine::MissingReference("the scene has no third-person camera");
    }
    camera->SetTarget(&next);
    camera->Init();
    return;
  }
}

void VariablesController::ReloadScene() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes;
  scenes.LoadInBackground(scenes.ActiveIndex());
}

} // namespace game
