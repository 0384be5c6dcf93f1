// The results scene learns from the mission's own win flag how the mission went.
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>

namespace missiontest {
namespace {

constexpr int kResultsScene = 6;

// Loads the game's own content instead of a scene written for the test. The constructor body runs
// after both members exist, so the build list is read through an engine already set up.
class MissionResults : public ::testing::TestWithParam<bool> {
protected:
  MissionResults() { test.engine->scenes.ReadBuildList(); }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.content = testsupport::GameContent()}};
};

TEST_P(MissionResults, TheResultsShowTheOutcomeTheMissionLeftInItsWinFlag) {
  // The flag is static and outlives scenes, so it is set before the load; with true, Win shows and
  // Lose is hidden.
  game::GameManager::isWin = GetParam();
  ASSERT_TRUE(test.engine->scenes.LoadNow(kResultsScene));
  test.Step(1);
  EXPECT_EQ(testsupport::ObjectAt("/Canvas/Win").ActiveInHierarchy(), GetParam());
  EXPECT_EQ(testsupport::ObjectAt("/Canvas/Lose").ActiveInHierarchy(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Mission, MissionResults, ::testing::Bool());

} // namespace
} // namespace missiontest
