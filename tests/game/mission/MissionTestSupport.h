#pragma once

#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace missiontest {

// Build indices of the fixture's build list: the menu and the gameplay scene sit where
// the game has them, the results scene right after the gameplay scene.
constexpr int kMenuScene = 3;
constexpr int kGameplayScene = 5;
constexpr int kResultsScene = 6;

// An engine at 60 frames a second on a content folder with a build list of seven
// scenes: placeholders, and at index 5 a small gameplay scene with a GameManager, two
// soldiers ("Male1", "Female1"), the panels, the sounds and two bases (levels and
// environments from templates). The screen's HUD ("/Hud", a canvas on the 1280 x 720
// screen) holds the reticle "/Hud/Aim" at the centre with the damage marker
// "HurtImage" (inactive, its child "Flash" carries a fade tween) and the target-lock
// image; objective line one has its counter label at "/Canvas/Objectives/Task1/Count".
// The two active enemies of base 2 sound their alerts with "PlaySFXs" on a speaker of
// their own. The story's pieces: the subtitle box "/Canvas/Subtitle" (inactive) around
// the line "Line" (a label and its typewriter, disabled), the fade overlays
// "/Canvas/BlackOut" (its fade to black and back rewinds itself when done) and
// "/Canvas/WhiteOut", both inactive, and the video object "/Video" (a player without a
// clip) with its skip button "Skip" (inactive; it stops the video). Each test sets its preferences, then starts the
// mission, which loads the gameplay scene as the game would.
class MissionFixture : public ::testing::Test {
protected:
  MissionFixture();
  ~MissionFixture() override;

  engine::PrefStore& Prefs() { return *prefs; }
  // Loads the gameplay scene at `base` with soldier "Male1"; GameManager's creation runs.
  void StartMission(int base);
  game::GameManager& Manager();
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return testsupport::ComponentAt<T>(path); }
  void Frames(int n) { test.Step(n); }
  // Enough frames for `seconds` of game time at time scale 1 (at least one).
  void Seconds(double seconds) { test.Seconds(seconds); }
  int ActiveScene() const;

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.screen = std::pair{1280, 720}}};
  testsupport::TempDir& content = test.content;
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

} // namespace missiontest
