/*
 * Starts a scene load in the background and holds it back until told to let it in. The parts meet
 * in asyncOperation: the load routine fills it a frame after the start, CheckLoadingProgress waits
 * on it, and AllowSceneActivation releases it.
 */
#include "game/frontend/SceneController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"

namespace game {
namespace {

// A load held back stops here until it is let in.
constexpr float kReadyProgress = 0.9f;

} // namespace

void SceneController::Describe(engine::TypeDescription<SceneController>& d) {
  d.Operation("StartLoadingScene", &SceneController::StartLoadingScene);
  d.Operation("AllowSceneActivation", &SceneController::AllowSceneActivation);
  d.Operation("CheckLoadingProgress", &SceneController::CheckLoadingProgress);
}
REGISTER_COMPONENT(SceneController);

void SceneController::OnCreate() {
  if (!Instance) {
    Instance = this;
    // Claiming Instance and keeping the object go together: later copies compare themselves with
    // Instance and remove their whole object.
    engine::KeepAcrossScenes(Owner());
  } else if (Instance.Get() != this) {
    engine::Destroy(&Owner());
  }
}

void SceneController::StartLoadingScene(int sceneNumber) {
  StartRoutine(LoadSceneRoutine(sceneNumber));
}

engine::Routine SceneController::LoadSceneRoutine(int sceneNumber) {
  co_await engine::NextFrame();
  asyncOperation = GetEngine().scenes.LoadInBackground(sceneNumber, false);
}

void SceneController::AllowSceneActivation() {
  // Until the load routine has filled the operation this does nothing, and the request is not
  // remembered.
  if (asyncOperation) {
    asyncOperation->AllowActivation(true);
  }
}

engine::Routine SceneController::CheckLoadingProgress() {
  while (!asyncOperation) {
    co_await engine::WaitScaled(0.25);
  }
  // An operation that has gone counts as ready, so the wait ends instead of reading through an
  // empty pointer.
  auto ready = [this] { return !asyncOperation || asyncOperation->Progress() >= kReadyProgress; };
  co_await engine::WaitUntil(ready);
}

} // namespace game
