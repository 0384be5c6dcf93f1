#include "MissionTestSupport.h"

#include "game/player/ButtonController.h"

#include <functional>

namespace missiontest {
namespace {

struct Leave {
  const char* what;
  std::function<void(game::GameManager&)> press;
  int scene;
};

const Leave kLeaves[] = {
    {"Home", [](game::GameManager& gm) { gm.Home(); }, kMenuScene},
    {"RestartGame", [](game::GameManager& gm) { gm.RestartGame(); }, kGameplayScene},
    {"LoadScene(1)", [](game::GameManager& gm) { gm.LoadScene(1); }, kResultsScene},
};

class LeavingTheMission : public MissionFixture, public ::testing::WithParamInterface<Leave> {};

// Each shows the loading panel at once and changes the scene about three frames later.
TEST_P(LeavingTheMission, ShowsTheLoadingPanelThenLoadsItsSceneAfterAboutThreeFrames) {
  const Leave& leave = GetParam();
  StartMission(2);
  Seconds(1.1);
  game::GameManager* before = &Manager();
  leave.press(*before);
  EXPECT_TRUE(Object("/Canvas/LeavingPanel").ActiveSelf()) << leave.what;
  EXPECT_FALSE(Object("/Canvas/PlayControls").ActiveSelf()) << leave.what;
  Frames(2);
  EXPECT_EQ(ActiveScene(), kGameplayScene) << leave.what;
  EXPECT_EQ(game::GameManager::Instance.Get(), before) << leave.what << ": still the same mission";
  Frames(3);
  EXPECT_EQ(ActiveScene(), leave.scene) << leave.what;
  EXPECT_NE(game::GameManager::Instance.Get(), before) << leave.what;
}

INSTANTIATE_TEST_SUITE_P(Mission, LeavingTheMission, ::testing::ValuesIn(kLeaves));

using MissionLeave = MissionFixture;

// A restart begins at the start point again, even after a checkpoint.
TEST_F(MissionLeave, RestartingForgetsTheCheckpoint) {
  prefs->SetInt("CheckPoint", 1);
  StartMission(2);
  Manager().RestartGame();
  EXPECT_EQ(prefs->GetInt("CheckPoint"), 0);
  Frames(5);
  ASSERT_EQ(ActiveScene(), kGameplayScene);
  const glm::vec3 at = Manager().character->transform.Position();
  EXPECT_NEAR(at.x, 200.0f, 1e-4f);
  EXPECT_NEAR(at.z, 10.0f, 1e-4f);
}

TEST_F(MissionLeave, HomeLoadsTheMenuFromAnyScene) {
  StartMission(2);
  // The same mission scene at another build index still goes home to index 3.
  auto list = engine->scenes.BuildList();
  list.push_back(list.at(kGameplayScene));
  engine->scenes.SetBuildList(list);
  ASSERT_TRUE(engine->scenes.LoadNow(static_cast<int>(list.size()) - 1));
  Manager().Home();
  Frames(5);
  EXPECT_EQ(ActiveScene(), kMenuScene);
}

// The win flag is the mission's hand-over to the results screen: it outlives the
// gameplay scene, while what the mission's scene set for itself goes with it.
TEST_F(MissionLeave, TheResultsSceneStillSeesTheWinButNotTheSceneFlags) {
  StartMission(2);
  Seconds(1.1);
  game::GameManager::isWin = true;
  game::GameManager::shouldShoot = true;
  game::ButtonController::isAim = true;
  Manager().LoadScene(1);
  Frames(5);
  ASSERT_EQ(ActiveScene(), kResultsScene);
  EXPECT_TRUE(game::GameManager::isWin);
  EXPECT_FALSE(game::GameManager::shouldShoot);
  EXPECT_FALSE(game::ButtonController::isAim);
}

} // namespace
} // namespace missiontest
