#include "game/mission/MissionRevive.h"

#include "game/data/PrefKeys.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionAds.h"
#include "game/mission/MissionOutcome.h"
#include "game/mission/MissionPanels.h"
#include "game/player/SpawnProtection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ThirdPersonController.h"

namespace game {
namespace {

// The health a revive gives back, whatever the soldier's maximum.
constexpr float kReviveHealth = 100.0f;
// The revive's two steps behind the loading panel, in game seconds.
constexpr double kReviveStep = 2.0;

} // namespace

void MissionRevive::SaveCheckPoint() {
  mission.checkPointPosition = mission.character->transform.Position();
  mission.checkPoint = true;
}

void MissionRevive::HealthCheckUp() {
  if (!mission.checkPoint) {
    return;
  }
  engine::GameObject& offer = panels.PanelNamed("Reward");
  offer.SetActive(true);
  engine::Tweens::PlayAllUnder(offer);
}

void MissionRevive::WatchVideo(const std::string& reward) {
  SetString(engine::Prefs(), keys::Reward, reward);
  ads.ShowSecondaryThanPrimaryRewardedVideo();
}

void MissionRevive::RestartFromLastCheckPoint() {
  MissionPanels::SetPanelsActive(mission.gamePanels, false);
  panels.Panel(4).SetActive(true);
  mission.StartRoutine(mission.RespawnPerson());
}

engine::Routine MissionRevive::RespawnPerson() {
  mission.fireSmokeParticles->Stop();
  mission.fireSmokeParticles->Owner().SetActive(false);
  engine::Require<kit::HealthController>(*mission.character).ChangeHealth(kReviveHealth);
  mission.playerInventory->Owner().SetActive(true);
  co_await engine::WaitSeconds(kReviveStep);

  mission.character->transform.SetLocalPosition(mission.checkPointPosition);
  co_await engine::WaitSeconds(kReviveStep);

  MissionPanels::SetPanelsActive(mission.gamePanels, false);
  panels.PanelNamed("Tactile-Panel").SetActive(true);
  mission.gameplayMusic->Play();

  // The mission is given back as the loss found it: the death sequence switched the
  // base, the soldier, the scenery and the level off and locked the soldier's input on a
  // still body, which would leave a revived soldier standing in an empty world, unable
  // to move or to finish the base.
  mission.ActiveFunction();
  mission.level->SetActive(true);
  panels.Panel(0).SetActive(true);
  mission.Active_Disable_Control(true, true, false);
  outcome.Reopen();
  // The guards that stood over the body are as close as they were: the soldier gets a
  // few seconds to move before their shots count.
  if (mission.spawnProtection) {
    mission.spawnProtection->Protect(*mission.character);
  }
}

void MissionRevive::PickUpHealth(float /*howMuchHealth*/) {
  kit::ThirdPersonController& controller = engine::Require<kit::ThirdPersonController>(*mission.character);
  controller.SetCurrentHealth(controller.MaxHealth());
}

} // namespace game
