#pragma once

#include "platform/engine/Routine.h"

#include <string>

namespace game {

class GameManager;
class MissionAds;
class MissionOutcome;
class MissionPanels;

// The checkpoint and the revive: where the base was cleared is kept for the scene; after
// a loss the fail panel offers, when there is a checkpoint, a rewarded video that puts
// the soldier back there with full health and the mission playable again. Also the
// health pick-up.
class MissionRevive {
public:
  MissionRevive(GameManager& mission, MissionPanels& panels, MissionAds& ads, MissionOutcome& outcome)
      : mission(mission), panels(panels), ads(ads), outcome(outcome) {}

  // Keeps the soldier's position as the checkpoint.
  void SaveCheckPoint();
  // The fail panel's revive button: the offer (the panel named "Reward") shows only when
  // a checkpoint was saved.
  void HealthCheckUp();
  // "Reward" := `reward`, then the rewarded video; once watched with "Respawn" the ad
  // controller calls RestartFromLastCheckPoint.
  void WatchVideo(const std::string& reward);
  // Behind the loading panel, the soldier is put back at the checkpoint.
  void RestartFromLastCheckPoint();
  // Health 100 and the inventory back, two seconds later the soldier at the checkpoint,
  // two more and the mission is given back: the world, the soldier and the level that
  // the loss switched off are on again, the input is unlocked and the controls and the
  // panel named "Tactile-Panel" show, with the music, and the mission is undecided again;
  // the soldier's spawn protection starts.
  engine::Routine RespawnPerson();
  // A health pick-up: the soldier's health goes to its maximum, whatever the amount.
  void PickUpHealth(float howMuchHealth);

private:
  GameManager& mission;
  MissionPanels& panels;
  MissionAds& ads;
  MissionOutcome& outcome;
};

} // namespace game
