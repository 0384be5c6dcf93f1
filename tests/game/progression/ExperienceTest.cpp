// The player's level on the results screen: restored from the saved keys at every
// scene start, shown by a follower that counts up at about 1000 points a second, and
// saved while it counts.
#include "ProgressionFixture.h"

#include "game/progression/CurrencySystem.h"
#include "game/progression/LevelWindow.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/ui/Image.h"

#include <cstdint>

namespace progressiontest {
namespace {

constexpr const char* kLevelText = "/Canvas/LevelBadge/Emblem/Level";

game::LevelWindow& Window() {
  return *game::LevelWindow::Instance;
}

struct Saved {
  const char* name;
  std::int32_t level;
  std::int32_t experience;
};

class Restore : public ProgressionFixture, public ::testing::WithParamInterface<Saved> {};

TEST_P(Restore, KeepsTheSavedLevelAndPointsAndWhatIsStored) {
  prefs->SetInt("LevelOfExperinced", GetParam().level);
  prefs->SetInt("Experince", GetParam().experience);
  StartResults();
  Seconds(0.5); // the follower counts and the window saves as it goes

  EXPECT_EQ(Window().levelSystem->GetLevelNumber(), GetParam().level);
  EXPECT_EQ(Window().levelSystem->GetExperience(), GetParam().experience);
  EXPECT_EQ(prefs->GetInt("LevelOfExperinced"), GetParam().level);
  EXPECT_EQ(prefs->GetInt("Experince"), GetParam().experience);
}

// From level 28 on the player's whole experience runs past the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Progression, Restore,
                         ::testing::Values(Saved{"NewPlayer", 0, 0}, Saved{"InTheFirstLevel", 0, 40},
                                           Saved{"LevelThree", 3, 120}, Saved{"LevelTwenty", 20, 1'999'999},
                                           Saved{"HighInLevel28", 28, 1'400'000'000}, Saved{"Level29", 29, 0},
                                           Saved{"Level29WithPoints", 29, 123'456}),
                         [](const ::testing::TestParamInfo<Saved>& info) { return std::string(info.param.name); });

using LevelWindowShown = ProgressionFixture;

TEST_F(LevelWindowShown, FortyPointsAndTwentyMoreShowLevelTwo) {
  prefs->SetInt("Experince", 40);
  StartResults();
  Seconds(0.1);
  EXPECT_EQ(TextOf(kLevelText), "1");

  game::CurrencySystem::AddXP(20);
  EXPECT_EQ(Window().levelSystem->GetLevelNumber(), 1);
  EXPECT_EQ(Window().levelSystem->GetExperience(), 10);
  Seconds(0.1);
  EXPECT_EQ(TextOf(kLevelText), "2");
  EXPECT_FALSE(Window().levelSystemAnimated->IsAnimating());
  EXPECT_FLOAT_EQ(testsupport::ComponentAt<engine::Image>("/Canvas/LevelBadge/Bar/Fill").fillAmount, 0.1f);
}

TEST_F(LevelWindowShown, TheFollowerCountsAboutAThousandPointsASecond) {
  // Level 5 from nothing is 1850 points; after a second the follower has counted a
  // thousand of them: level 4 (850) and about 150 points into it.
  prefs->SetInt("LevelOfExperinced", 5);
  StartResults();
  Seconds(1.0);
  const game::LevelSystemAnimated& follower = *Window().levelSystemAnimated;
  EXPECT_EQ(follower.GetLevelNumber(), 4);
  EXPECT_NEAR(follower.GetExperience(), 150, 17);
  EXPECT_TRUE(follower.IsAnimating());
  EXPECT_EQ(TextOf(kLevelText), "5");

  Seconds(1.0);
  EXPECT_EQ(follower.GetLevelNumber(), 5);
  EXPECT_EQ(follower.GetExperience(), 0);
  EXPECT_FALSE(follower.IsAnimating());
  EXPECT_EQ(TextOf(kLevelText), "6");
}

TEST_F(LevelWindowShown, SavesTheModelAsTheFollowerCounts) {
  prefs->SetInt("LevelOfExperinced", 2);
  prefs->SetInt("Experince", 30);
  StartResults();
  Seconds(1.0);

  // 150 + 30 + 1000 = 1180 points: level 4 (850) with 330.
  game::CurrencySystem::AddXP(1000);
  EXPECT_EQ(prefs->GetInt("LevelOfExperinced"), 2);
  test.Step(1);
  EXPECT_TRUE(Window().levelSystemAnimated->IsAnimating());
  EXPECT_EQ(prefs->GetInt("LevelOfExperinced"), 4);
  EXPECT_EQ(prefs->GetInt("Experince"), 330);
}

} // namespace
} // namespace progressiontest
