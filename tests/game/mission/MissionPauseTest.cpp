/*
 * Pauses and resumes a running mission, through the manager's own calls and through the back key,
 * and checks what the player then has: the time scale, the panels on the canvas and the world
 * behind them. Panels are compared as one list, so a panel wrongly left up beside the right one
 * fails a test just as a missing one does.
 */
#include "MissionTestSupport.h"

#include "game/mission/PauseKey.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tween.h"

#include <string>
#include <vector>

namespace missiontest {
namespace {

// The same names as the manager's gamePanels in the fixture's scene; a panel added there but not
// here would go unnoticed.
const std::vector<std::string> kPanels = {"PlayControls", "OutcomePanel", "FailPanel", "CompletePanel", "PausePanel",
                                          "LeavingPanel", "Loading",      "Tactile",   "Tactile-Panel", "Reward"};

class MissionPause : public MissionFixture {
protected:
  void SetUp() override {
    // Base 2 is the one that builds Env2 and Level2, the names looked up below.
    StartMission(2);
    Seconds(1.1); // the cover is off and the settings applied
  }
  // The panels that are shown, in the order of kPanels.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> shown;
    for (const std::string& panel : kPanels) {
      if (Object("/Canvas/" + panel).ActiveSelf()) {
        shown.push_back(panel);
      }
    }
    return shown;
  }
  // The inventory is checked by its own flag, so hiding just the soldier above it would not be
  // enough.
  void ExpectWorldShown(bool shown) {
    EXPECT_EQ(Object("/Env2").ActiveSelf(), shown);
    EXPECT_EQ(Object("/Soldiers/Male1").ActiveSelf(), shown);
    EXPECT_EQ(Object("/Scenery").ActiveSelf(), shown);
    EXPECT_EQ(Object("/Soldiers/Male1/Inventory").ActiveSelf(), shown);
  }
};

TEST_F(MissionPause, AlmostStopsTimeShowsThePausePanelAndPlaysItsTweens) {
  Manager().PauseGame();
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 1e-10);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PausePanel"});
  // Both tweens are authored with autoPlay off, so they play only if pausing starts them.
  EXPECT_TRUE(Get<engine::Tween>("/Canvas/PausePanel").IsPlaying());
  EXPECT_TRUE(Get<engine::Tween>("/Canvas/PausePanel/Title").IsPlaying());
  ExpectWorldShown(false);
}

TEST_F(MissionPause, ResumingRestoresFullSpeedAndThePlayControls) {
  Manager().PauseGame();
  Frames(2);
  Manager().ResumeGame();
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PlayControls"});
  ExpectWorldShown(true);
}

// Escape (a gamepad's Start) pauses from the play controls and resumes from the pause
// panel; over any other panel (the briefing, the fail panel) it does nothing.
TEST_F(MissionPause, TheBackKeyPausesAndResumesFromThePlayControlsOnly) {
  Object("/GameManager").AddComponent<game::PauseKey>();
  // The key is let go for a frame so that the next call is a fresh press and not a held key.
  auto backKey = [&] {
    engine::Input::Current().PressKey("Escape");
    Frames(1);
    engine::Input::Current().ReleaseKey("Escape");
    Frames(1);
  };
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tactile"});
  backKey();
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tactile"});

  Manager().ResumeGame(); // START
  Frames(1);
  backKey();
  EXPECT_EQ(engine::Time::Scale(), 1e-10);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PausePanel"});
  backKey();
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"PlayControls"});
  ExpectWorldShown(true);

  // The panels are swapped by hand; the time scale is 1 from the resume above, so an unwanted
  // pause would show.
  Object("/Canvas/PlayControls").SetActive(false);
  Object("/Canvas/FailPanel").SetActive(true);
  backKey();
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  EXPECT_EQ(ShownPanels(), std::vector<std::string>{"FailPanel"});
}

TEST_F(MissionPause, FailAndWinPutTheLevelAway) {
  Manager().deactiveonFailnWin();
  EXPECT_FALSE(Object("/Level2").ActiveSelf());
  EXPECT_TRUE(Object("/Env2").ActiveSelf());
}

} // namespace
} // namespace missiontest
