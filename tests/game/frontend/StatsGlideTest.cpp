/*
 * Opens the menu, shows gun models and checks how the stat sliders glide to their values. Progress
 * is kept in a static t that the gun loaders share: a gliding loader adds 0.8 of the frame time to
 * it, so t goes from 0 to 1 in 1.25 seconds and is then back at 0. Since t is shared, two models
 * shown together speed it up, and a glide cut short leaves the next one less to do.
 */
#include "MenuTestSupport.h"

#include "game/frontend/CharacterUpdateLoader.h"
#include "game/frontend/GunUpdateLoader.h"
#include "platform/engine/ui/Slider.h"

namespace menutest {
namespace {

using StatsGlide = MenuFixture;

constexpr double kFrame = 1.0 / 60.0;

// The AK5 model carries 10 for every stat, the AK47 20.
TEST_F(StatsGlide, TheSlidersGlideToTheShownGunsStatsIn1Point25Seconds) {
  OpenMenu();
  Menu().ToGunSelection(1);
  Object("/GunModels/AK5").SetActive(true);
  Frames(1);
  const float first = Get<engine::Slider>("/Canvas/GunStats/Damage").Value();
  EXPECT_FLOAT_EQ(first, 0.0f) << "t starts at 0: the first frame moves nothing";
  EXPECT_NEAR(game::GunUpdateLoader::t, kFrame * 0.8, 1e-6);
  // With the first frame this makes about 1.02 seconds, so t is near 0.81; the 0.3 seconds that
  // follow take it past the end.
  Seconds(1.0);
  EXPECT_TRUE(Get<game::GunUpdateLoader>("/GunModels/AK5").lerping);
  Seconds(0.3);
  EXPECT_FALSE(Get<game::GunUpdateLoader>("/GunModels/AK5").lerping);
  EXPECT_FLOAT_EQ(game::GunUpdateLoader::t, 0.0f);
  for (const char* slider : {"Damage", "Fire", "Mobility", "Range", "Control", "Accuracy"}) {
    EXPECT_NEAR(Get<engine::Slider>(std::string("/Canvas/GunStats/") + slider).Value(), 10.0f, 0.05f) << slider;
  }
}

TEST_F(StatsGlide, TwoGunLoadersInOneFrameBothAdvanceTheSharedT) {
  OpenMenu();
  Menu().ToGunSelection(1);
  Object("/GunModels/AK5").SetActive(true);
  Object("/GunModels/AK47").SetActive(true);
  Frames(1);
  EXPECT_NEAR(game::GunUpdateLoader::t, 2 * kFrame * 0.8, 1e-6);
}

TEST_F(StatsGlide, HidingAModelMidGlideLeavesTTheNextOneFinishesSooner) {
  OpenMenu();
  Menu().ToGunSelection(1);
  Object("/GunModels/AK5").SetActive(true);
  Seconds(0.5);
  Object("/GunModels/AK5").SetActive(false);
  const float left = game::GunUpdateLoader::t;
  Frames(3);
  EXPECT_FLOAT_EQ(game::GunUpdateLoader::t, left);
  Object("/GunModels/AK47").SetActive(true);
  // Half a second brought t to about 0.4, and the 0.6 left needs only 0.75 seconds.
  Seconds(0.8);
  EXPECT_FALSE(Get<game::GunUpdateLoader>("/GunModels/AK47").lerping) << "done in under 1.25 s";
}

TEST_F(StatsGlide, SoldierLoadersStayIdleInAGameScene) {
  auto list = engine->scenes.BuildList();
  // The list is a copy, so the new name counts only once it is set back, before the menu opens.
  list.at(kMenuScene).name = "GamePlayMenu";
  engine->scenes.SetBuildList(list);
  OpenMenu();
  Seconds(1.5);
  EXPECT_FLOAT_EQ(Get<engine::Slider>("/Canvas/SoldierStats/Speed").Value(), 0.0f);
  EXPECT_FLOAT_EQ(game::CharacterUpdateLoader::t, 0.0f);
}

} // namespace
} // namespace menutest
