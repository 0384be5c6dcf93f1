#pragma once

#include "platform/engine/Routine.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class GameManager;
class MissionAds;
class MissionPanels;

// How a mission ends and how its end is staged. It is won when the level script reports
// the objective met, or when the player reaches safety after planting the bomb; it is
// lost when the soldier dies, when the bomb goes off before the player is safe, or
// after ten seconds out of the mission area. A win shows the mission-complete panel,
// logs the win, asks for an interstitial and unlocks the next base; a loss shows the
// fail panel, logs the loss and asks for an ad.
//
// S below is the level script's "player is safe", B the mission's "the bomb has gone
// off" (`bombPhatnyKoHTyar`).
class MissionOutcome {
public:
  MissionOutcome(GameManager& mission, MissionPanels& panels, MissionAds& ads)
      : mission(mission), panels(panels), ads(ads) {}

  // The level script's objective is met: the player counts as safe, the bomb as not
  // gone off, the play controls go, and the outcome is decided.
  void LevelCompleted();
  // Waits until S or B, then stages the win (with the blast when both hold) or, with B
  // alone, the loss.
  engine::Routine GameCompleteCheck();
  // The mission-complete panel, the win's sounds and events, the unlock; runs with the
  // time scale at 0.
  engine::Routine LevelCompleteEffects();
  // Hides the objective lines of the mission-complete panel that the base does not have.
  void LevelWiseMissionCheck();
  // "CheckPoint" := 0; a win at the highest base unlocked so far unlocks the next one.
  void NextMissionUnlock();

  // The death sequence: slow motion over the glitch, the two voice lines, then the fail
  // panel, with the world switched off under it.
  engine::Routine FailRoutine();
  // The loss without a death scene (the blast, ten seconds out of range): the fail
  // panel over the world as it is.
  void SimpleFail();

  // The soldier left the mission area: a new ten-second countdown replaces any running.
  void CheckIfPlayerIsOutRange();
  // Back in the area: the countdown stops and its label goes.
  void CheckIfPlayerIsInRange();
  // The countdown label shows `seconds`, then one less each second; at 0 the mission
  // fails in that same frame.
  engine::Routine Countdown(int seconds);

  // The mission is won or lost: leaving the area no longer counts and a countdown that
  // runs stops, so that the end is not staged twice (a dead soldier's level switched
  // off reports him leaving the area).
  void Decide();
  // A revive gives the mission back to be played: the area counts again.
  void Reopen();
  bool IsDecided() const { return decided; }

private:
  int Base() const;
  engine::GameObject& Panel(int index) const;
  void HideInventory();
  // The camera under the active soldier (its child "Camera") shows the ending.
  void EnableSoldierCamera();
  // The fire and smoke over the ending panels.
  void PlayFireSmoke();
  // The four outcome events, "win..." or "lose...", in order.
  void LogOutcome(const std::string& outcome);

  GameManager& mission;
  MissionPanels& panels;
  MissionAds& ads;
  bool decided = false;
};

} // namespace game
