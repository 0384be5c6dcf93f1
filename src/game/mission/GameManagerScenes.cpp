#include "game/mission/GameManager.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"

namespace game {
namespace {

// The main menu's build index.
constexpr int kMainMenuScene = 3;
// Leaving waits this many frames' worth of game time behind the loading panel.
constexpr double kLeaveDelayFrames = 3.0;

int CurrentSceneIndex() {
  return engine::Engine::Current().scenes.ActiveIndex();
}

} // namespace

void GameManager::Home() {
  SetPanelsActive(gamePanels, false);
  Panel(4).SetActive(true);
  StartRoutine(LoadAnyScene(kLeaveDelayFrames, kMainMenuScene));
}

// Restarting begins the mission again from its start point, not from a checkpoint.
void GameManager::RestartGame() {
  SetInt(engine::Prefs(), keys::CheckPoint, 0);
  SetPanelsActive(gamePanels, false);
  Panel(4).SetActive(true);
  StartRoutine(LoadAnyScene(kLeaveDelayFrames, CurrentSceneIndex()));
}

void GameManager::LoadScene(int add) {
  SetPanelsActive(gamePanels, false);
  Panel(4).SetActive(true);
  StartRoutine(LoadAnyScene(kLeaveDelayFrames, CurrentSceneIndex() + add));
}

engine::Routine GameManager::LoadAnyScene(double delay, int scene) {
  co_await engine::LoadSceneAfterFrames(delay, scene);
}

void GameManager::TestGame() {
  engine::PrefStore& prefs = engine::Prefs();
  SetString(prefs, keys::PlayerCharacter, "Male1");
  SetInt(prefs, keys::CurrentBase, 8);
  SetString(prefs, keys::GunSelected_1, "FAMAS");
  SetString(prefs, keys::GunSelected_2, "COLT");
}

} // namespace game
