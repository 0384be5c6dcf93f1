#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class GameManager;
class MissionAds;

// The scene's panels, pausing and resuming, and leaving or restarting the scene.
// Panel n is entry n of the mission's `gamePanels`: 0 play controls, 3 pause, 4 the
// loading panel shown while the scene changes.
class MissionPanels {
public:
  MissionPanels(GameManager& mission, MissionAds& ads) : mission(mission), ads(ads) {}

  // Panel n, and the first panel whose name contains `name`; a missing one raises
  // MissingReference.
  engine::GameObject& Panel(int index) const;
  engine::GameObject& PanelNamed(const std::string& name) const;
  // Sets every object of the list active or inactive.
  static void SetPanelsActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool active);

  // Paused, not stopped: the time scale is 1e-10, so waits scaled by it still end on
  // time; the base, the soldier and the scenery are switched off meanwhile.
  void PauseGame();
  void ResumeGame();
  void deActiveFunction();
  void ActiveFunction();
  void deactiveonFailnWin();

  void Home();
  // Restarting begins the mission again from its start point, not from a checkpoint.
  void RestartGame();
  void LoadScene(int add);
  // Waits about `delay` frames (delay x the game duration of the current frame), then
  // loads the scene with build index `scene`.
  engine::Routine LoadAnyScene(double delay, int scene);
  // A fixed loadout for trying out the eighth base.
  void TestGame();

private:
  // Every panel off, the loading panel on, and the scene `scene` a few frames later.
  void Leave(int scene);

  GameManager& mission;
  // Pausing gives the ad controller a chance to show an interstitial.
  MissionAds& ads;
};

} // namespace game
