#pragma once

#include "game/levels/LevelFlow.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace levelstest {

constexpr int kGameplayScene = 5;
constexpr int kBases = 10;
// Every voice clip is this long, in seconds.
constexpr double kLineLength = 0.2;
// The trigger distances of every base.
constexpr float kBaseRadius = 20.0f;
constexpr float kBossRadius = 8.0f;

// What a fixture base holds beyond its start point and its script.
struct BaseSetup {
  int enemies = 1;
  // Entries of each speaker's clip and subtitle lists.
  int operatorLines = 8;
  int seekerLines = 7;
  // The level starts its boss watch with the mission.
  bool bossWatchFromStart = false;
  bool guards = true;
  // The level has its boss trigger.
  bool bossTrigger = true;
};

// A small gameplay scene for the level scripts, on ten bases (build index 5; the other
// indices hold placeholders): the mission with its panels, the soldier "Male1" (its
// enemy check keeps every enemy on), the objectives "/Canvas/Objectives/TaskN" (a box
// "Box" with the tick "Box/Tick", the label "Label", a blink tween), the subtitle line,
// the fades and the cut-scene camera "/CutSceneCam" (inactive, with its orbit).
//
// Base b's level "/Level<b>" has its script (Level_1 at 1, Level_8 at 8, Other_Levels
// elsewhere), enemies "Enemies/Enemy<i>" 40 m ahead of the start point, the base trigger
// "BaseTrigger" 100 m to the east (its watch starts with the mission), the boss trigger
// "BossTrigger" 100 m to the west, the target's marker "Marker", the targets "Major",
// "Major1", "Major2" with guard groups "Guards", "Guards1", "Guards2" (inactive), the
// camera poses, the bomb site "BombSite" (inactive, its minimap marker off) and the
// blast place. Speaker lines are named "op<i>" / "sk<i>" for subtitles and "op-clip<i>" /
// "sk-clip<i>" for clips; every clip lasts kLineLength.
class LevelsFixture : public ::testing::Test {
protected:
  LevelsFixture();

  // Writes base b's level template; call before StartMission.
  void SetBase(int base, const BaseSetup& setup);
  // Loads the gameplay scene at `base`; "CheckPoint" as given.
  void StartMission(int base, int checkPoint = 0);

  game::GameManager& Manager() { return game::GameManager::Instance.Require(); }
  game::LevelFlow& Script();
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  engine::GameObject& Level(const std::string& child);
  engine::GameObject* Soldier() { return Manager().character.Get(); }

  // Runs frames for `seconds` of game time at time scale 1, noting each voice line that
  // starts ("subtitle/clip").
  void Run(double seconds);
  // Runs until `done` holds (for `seconds` at most); true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  const std::vector<std::string>& Said() const { return said; }

  // Stages as the scene shows them.
  bool ObjectiveShown(int n);
  bool ObjectiveTicked(int n);
  std::string ObjectiveText(int n);
  bool Completed() { return Script().kiaPlayerSafeH && !Object("/Canvas/PlayControls/Move").ActiveSelf(); }
  // Kills the enemies through the kit (their health to 0), and waits for the kit to
  // take them out of the scene.
  void KillEnemies();
  void Kill(const std::string& levelChild);
  void MoveSoldierTo(const glm::vec3& where);

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.screen = std::pair{1280, 720}}};
  engine::LogCapture log;

private:
  void Note();
  std::vector<std::string> said;
  std::uint64_t lastVoice = 0;
};

} // namespace levelstest
