#include "game/mission/GameManager.h"

#include "game/services/AllAdsSettings.h"

#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/kit/Inventory.h"

namespace game {
namespace {

// Paused, not stopped: waits scaled by the time scale still end on time.
constexpr double kPausedTimeScale = 1e-10;

} // namespace

// Pausing gives the ad controller a chance to show an interstitial.
void GameManager::AskForPauseInterstitial() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance.Get()) {
    ads->ShowInterstitialThanSecondaryAd();
  }
}

void GameManager::SetPanelsActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
  for (const auto& panel : list) {
    panel->SetActive(active);
  }
}

void GameManager::PauseGame() {
  AskForPauseInterstitial();
  SetPanelsActive(gamePanels, false);
  playerInventory->Owner().SetActive(false);
  Panel(3).SetActive(true);
  engine::Time::SetScale(kPausedTimeScale);
  engine::Tweens::PlayAllUnder(Panel(3));
  deActiveFunction();
}

void GameManager::ResumeGame() {
  ApplyAllSettings();
  SetPanelsActive(gamePanels, false);
  Panel(0).SetActive(true);
  playerInventory->Owner().SetActive(true);
  ActiveFunction();
  engine::Time::SetScale(1.0);
}

// While paused the base, the soldier and the scenery are switched off.
void GameManager::deActiveFunction() {
  environment->SetActive(false);
  character->SetActive(false);
  Environment_objects->SetActive(false);
}

void GameManager::ActiveFunction() {
  environment->SetActive(true);
  character->SetActive(true);
  Environment_objects->SetActive(true);
}

void GameManager::deactiveonFailnWin() {
  level->SetActive(false);
}

} // namespace game
