/*
 * Switches the mission's panels, the world behind them and the time scale together. Pausing,
 * resuming and leaving each turn every entry of the shared gamePanels list off before turning one
 * on, so no earlier panel stays in view. The three ways out of the scene meet in Leave, which
 * shows the loading panel and starts a routine on the mission that loads the target scene a little
 * later.
 */
#include "game/mission/MissionPanels.h"

#include "game/data/PrefKeys.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionAds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/kit/Inventory.h"

#include <cstddef>

namespace game {
namespace {

// Tiny but not zero, so a scaled wait keeps a length: 2 s become 2e-10 game seconds, which take 2
// real seconds to pass.
constexpr double kPausedTimeScale = 1e-10;
// The main menu's build index.
constexpr int kMainMenuScene = 3;
// Leaving waits this many frames' worth of game time behind the loading panel.
constexpr double kLeaveDelayFrames = 3.0;

int CurrentSceneIndex() {
  return engine::Engine::Current().scenes.ActiveIndex();
}

} // namespace

// A negative index turns huge in the cast, so at() throws std::out_of_range for it as for one past
// the end.
engine::GameObject& MissionPanels::Panel(int index) const {
  return *mission.gamePanels.at(static_cast<std::size_t>(index));
}

engine::GameObject& MissionPanels::PanelNamed(const std::string& name) const {
  engine::Ref<engine::GameObject> panel = engine::FindInListByNamePart(mission.gamePanels, name);
  if (!panel) {
    throw engine::MissingReference("no panel named " + name);
  }
  return *panel;
}

void MissionPanels::SetPanelsActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
  for (const auto& panel : list) {
    panel->SetActive(active);
  }
}

void MissionPanels::PauseGame() {
  ads.ShowInterstitialThanSecondaryAd();
  SetPanelsActive(mission.gamePanels, false);
  mission.playerInventory->Owner().SetActive(false);
  Panel(3).SetActive(true);
  engine::Time::SetScale(kPausedTimeScale);
  engine::Tweens::PlayAllUnder(Panel(3));
  deActiveFunction();
}

void MissionPanels::ResumeGame() {
  mission.ApplyAllSettings();
  SetPanelsActive(mission.gamePanels, false);
  Panel(0).SetActive(true);
  mission.playerInventory->Owner().SetActive(true);
  ActiveFunction();
  engine::Time::SetScale(1.0);
}

void MissionPanels::deActiveFunction() {
  mission.environment->SetActive(false);
  mission.character->SetActive(false);
  mission.Environment_objects->SetActive(false);
}

void MissionPanels::ActiveFunction() {
  mission.environment->SetActive(true);
  mission.character->SetActive(true);
  mission.Environment_objects->SetActive(true);
}

// ActiveFunction does not undo this; RespawnPerson switches the level back on itself.
void MissionPanels::deactiveonFailnWin() {
  mission.level->SetActive(false);
}

void MissionPanels::Home() {
  Leave(kMainMenuScene);
}

void MissionPanels::RestartGame() {
  SetInt(engine::Prefs(), keys::CheckPoint, 0);
  Leave(CurrentSceneIndex());
}

void MissionPanels::LoadScene(int add) {
  Leave(CurrentSceneIndex() + add);
}

void MissionPanels::Leave(int scene) {
  SetPanelsActive(mission.gamePanels, false);
  Panel(4).SetActive(true);
  mission.StartRoutine(LoadAnyScene(kLeaveDelayFrames, scene));
}

// At 60 frames a second and scale 1, a delay of 3 is 3 x 1/60 = 0.05 game seconds; the pause scale
// shrinks it along with the frame, so leaving a paused game still takes about three frames.
engine::Routine MissionPanels::LoadAnyScene(double delay, int scene) {
  co_await engine::LoadSceneAfterFrames(delay, scene);
}

void MissionPanels::TestGame() {
  engine::PrefStore& prefs = engine::Prefs();
  SetString(prefs, keys::PlayerCharacter, "Male1");
  SetInt(prefs, keys::CurrentBase, 8);
  SetString(prefs, keys::GunSelected_1, "FAMAS");
  SetString(prefs, keys::GunSelected_2, "COLT");
}

} // namespace game
