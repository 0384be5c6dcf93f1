// The results screen on the game's own scene: the soldier and his guns, the win or lose
// pose, the experience of the mission, the level-up sequence and its unlocks.
#include "ProgressionFixture.h"

#include "game/progression/CompleteController.h"
#include "game/progression/LevelWindow.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace progressiontest {
namespace {

// From the scene's start: 1 + 1 + 3.75 s to the experience after a win, 1 + 1 + 1.5 s
// after a loss; then 2 s of experience, and the level-up's 2 + 1 + 0.5 + 3 s.
constexpr double kWinToStats = 5.75;
constexpr double kLossToStats = 3.5;
// Counted from the moment the experience appears: 2 s of experience, then 2 + 1 + 0.5 + 3 s of
// level-up, 8.5 s in all.
constexpr double kLevelUpLength = 2 + 2 + 1 + 0.5 + 3;

class ResultsScreen : public ProgressionFixture {
protected:
  // Stores the mission as the game would have left it and then starts the scene. The keys and the
  // outcome have to be set first, since the screen works from what is stored when it starts.
  void Mission(bool won, int base, int kills, const std::string& soldier = "Male1") {
    SetMissionWon(won);
    prefs->SetInt("CurrentBase", base);
    prefs->SetInt("Kills", kills);
    prefs->SetString("PlayerCharacter", soldier);
    prefs->SetString("GunSelected_1", "M4");
    prefs->SetString("GunSelected_2", "COLT");
    StartResults();
  }
  // Looked up on every call, because the scene can be started twice in one test. Usable only once
  // StartResults has run.
  game::LevelSystem& Model() { return *game::LevelWindow::Instance->levelSystem; }
};

// The texts are what the screen shows; level and experience are the model's afterwards, starting
// from an empty store. Twelve kills at base 2 in a lost mission give 12 x 10 x 2 = 240 points: 150
// reach level 2 and 90 remain.
struct Earned {
  const char* name;
  bool won;
  int base;
  int kills;
  const char* killXP;
  const char* winXP;
  const char* total;
  std::int32_t level;
  std::int32_t experience;
};

class MissionExperience : public ResultsScreen, public ::testing::WithParamInterface<Earned> {};

TEST_P(MissionExperience, TurnsKillsAndTheWinIntoPoints) {
  const Earned& e = GetParam();
  Mission(e.won, e.base, e.kills);
  // A tenth of a second past the moment the experience appears, and well inside the 2 s it stays
  // before a level-up replaces it.
  Seconds((e.won ? kWinToStats : kLossToStats) + 0.1);

  EXPECT_TRUE(Shown("/Canvas/Stats"));
  EXPECT_TRUE(Shown("/Canvas/Stats/killxp"));
  EXPECT_EQ(TextOf("/Canvas/Stats/killxp/Value"), e.killXP);
  EXPECT_EQ(Shown("/Canvas/Stats/winxp"), e.won);
  // The win's value is filled in after a loss too; only its line is hidden, and the total leaves
  // it out.
  EXPECT_EQ(TextOf("/Canvas/Stats/winxp/Value"), e.winXP);
  EXPECT_EQ(TextOf("/Canvas/Stats/Total"), e.total);
  EXPECT_EQ(Model().GetLevelNumber(), e.level);
  EXPECT_EQ(Model().GetExperience(), e.experience);
  // The points within the level over what that level takes: 100 points in all are level 1 with 50,
  // shown as "50 / 100".
  EXPECT_EQ(TextOf("/Canvas/Stats/LevelProgress"),
            std::to_string(e.experience) + " / " + std::to_string(Model().GetExperienceToNextLevel(e.level)));
  EXPECT_EQ(prefs->GetInt("Kills"), 0);
}

// 10 points a kill and 100 for a win, each times the base number.
INSTANTIATE_TEST_SUITE_P(
    Progression, MissionExperience,
    ::testing::Values(Earned{"WonAtBaseOne", true, 1, 5, "50 XP", "100 XP", "XP+ 150", 2, 0},
                      Earned{"WonAtBaseTwoIsWorthTwice", true, 2, 5, "100 XP", "200 XP", "XP+ 300", 2, 150},
                      Earned{"LostWithKillsGrantsTheKillsOnly", false, 2, 12, "240 XP", "200 XP", "XP+ 240", 2, 90},
                      Earned{"LostWithoutKillsGrantsNothing", false, 3, 0, "0 XP", "300 XP", "XP+ 0", 0, 0},
                      Earned{"WonWithoutKills", true, 1, 0, "0 XP", "100 XP", "XP+ 100", 1, 50}),
    [](const ::testing::TestParamInfo<Earned>& info) { return std::string(info.param.name); });

struct Timeline {
  bool won;
  double toStats;
};

class ResultsTimeline : public ResultsScreen, public ::testing::WithParamInterface<Timeline> {};

// Brackets the moment the experience appears, from a few frames before it to a few frames after,
// so that a screen that is early fails as well as one that is late.
TEST_P(ResultsTimeline, ShowsTheOutcomeThenTheExperienceOnTime) {
  Mission(GetParam().won, 1, 3);
  test.Step(1);
  EXPECT_EQ(Shown("/Canvas/Win"), GetParam().won);
  EXPECT_EQ(Shown("/Canvas/Lose"), !GetParam().won);
  EXPECT_FALSE(Shown("/Canvas/Stats"));

  // One frame has already run, so this stops about 0.08 s short of the change.
  Seconds(GetParam().toStats - 0.1);
  EXPECT_FALSE(Shown("/Canvas/Stats"));
  // The kills stay stored until the experience is shown, and are cleared as they are counted.
  EXPECT_EQ(prefs->GetInt("Kills"), 3);
  Seconds(0.1 + 1.0 / 60);
  EXPECT_TRUE(Shown("/Canvas/Stats"));
  EXPECT_FALSE(Shown("/Canvas/Win"));
  EXPECT_FALSE(Shown("/Canvas/Lose"));
  EXPECT_EQ(prefs->GetInt("Kills"), 0);
}

INSTANTIATE_TEST_SUITE_P(Progression, ResultsTimeline,
                         ::testing::Values(Timeline{true, kWinToStats}, Timeline{false, kLossToStats}));

TEST_F(ResultsScreen, ShowsTheChosenSoldierWithHisGunsInTheOutcomePose) {
  Mission(true, 1, 0, "Girl1");
  test.Step(1);
  auto& controller = *game::CompleteController::Instance;
  // Compares addresses: the controller must hold the scene's own soldier object.
  EXPECT_EQ(controller.character.Get(), &Object("/Soldiers/Girl1"));
  EXPECT_TRUE(Shown("/Soldiers/Girl1"));
  EXPECT_FALSE(Shown("/Soldiers/Male1"));
  std::vector<int> ids;
  for (const kit::ItemReference& item : testsupport::ComponentAt<kit::ItemManager>("/Soldiers/Girl1").startItems) {
    ids.push_back(item.id);
    EXPECT_TRUE(item.autoEquip);
  }
  // The main gun first, then the pistol.
  EXPECT_EQ(ids, (std::vector<int>{testsupport::ComponentAt<kit::ItemDefinition>("/Items/M4").id,
                                   testsupport::ComponentAt<kit::ItemDefinition>("/Items/COLT").id}));

  const auto& animator = testsupport::ComponentAt<engine::Animator>("/Soldiers/Girl1");
  // The pose is due 2 s after the start. With the frame already run, this looks just before it,
  // and the next wait ends just after it.
  Seconds(1.9);
  EXPECT_FALSE(animator.IsInState("Win"));
  Seconds(0.2);
  EXPECT_TRUE(animator.IsInState("Win"));
}

TEST_F(ResultsScreen, ALostMissionEndsInTheLosePose) {
  Mission(false, 1, 0);
  Seconds(2.1);
  EXPECT_TRUE(testsupport::ComponentAt<engine::Animator>("/Soldiers/Male1").IsInState("Lose"));
}

TEST_F(ResultsScreen, RisingThreeLevelsPlaysTheLevelUpAndUnlocksLevelsOneToThree) {
  // 2 x 10 kills x 10 + 2 x 100 = 400 points: level 3 (350) with 50.
  Mission(true, 2, 10);
  // The level-up has replaced the experience by now. The extra 0.1 s carries through the waits
  // below, so each check falls shortly after its change.
  Seconds(kWinToStats + 2 + 0.1);
  EXPECT_TRUE(Shown("/Canvas/LevelUp"));
  EXPECT_FALSE(Shown("/Canvas/Stats"));
  // The old level, the arrow and the new level have all had their turn, while the closing 3 s have
  // only just begun.
  Seconds(2 + 1 + 0.5);
  // Numbered from 1, as the level window numbers them.
  EXPECT_EQ(TextOf("/Canvas/LevelUp/CurrentLevel/Number"), "1");
  EXPECT_TRUE(Shown("/Canvas/LevelUp/Arrow"));
  EXPECT_TRUE(Shown("/Canvas/LevelUp/NewLevel"));
  EXPECT_EQ(TextOf("/Canvas/LevelUp/NewLevel/Number"), "4");
  EXPECT_FALSE(prefs->Find("FAMASLock")); // the unlocks come at the end
  Seconds(3);

  EXPECT_FALSE(Shown("/Canvas/LevelUp"));
  EXPECT_TRUE(Shown("/Canvas/Stats"));
  EXPECT_TRUE(Shown("/Canvas/Rewards"));
  // Level 3's four rewards in its first four slots.
  const std::vector<std::string> pictures{"FAMASLock", "FAMAS1Lock", "AK472Lock", "AK473Lock"};
  // Goes through all six slots, so that the two left over are checked to be hidden and not merely
  // ignored.
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string slot = "/Canvas/Rewards/Slot" + std::to_string(i);
    EXPECT_EQ(Shown(slot), i < pictures.size()) << slot;
    if (i < pictures.size()) {
      // The picture is matched by the key inside its texture's name, which also fixes the order of
      // the rewards in the slots.
      EXPECT_NE(testsupport::ComponentAt<engine::RawImage>(slot).texture->Name().find(pictures[i]), std::string::npos);
    }
  }
  // Two keys from each of levels 1, 2 and 3: a jump of several levels must also grant the ones
  // passed on the way.
  for (const char* key : {"AK52Lock", "COLT3Lock", "AK47Lock", "GLOCK3Lock", "FAMASLock", "AK473Lock"}) {
    EXPECT_EQ(prefs->GetInt(key), 1) << key;
  }
  // These two belong to level 4, the first one not reached.
  EXPECT_FALSE(prefs->Find("FAMAS2Lock"));
  EXPECT_FALSE(prefs->Find("Male2Lock"));
  EXPECT_EQ(prefs->GetInt("LevelOfExperinced"), 3);
  EXPECT_EQ(prefs->GetInt("Experince"), 50);
}

TEST_F(ResultsScreen, WithoutALevelGainedTheScreenStaysOnTheExperienceAndUnlocksNothing) {
  Mission(false, 3, 0);
  // Waits longer than the whole level-up would have lasted, so its absence cannot be a matter of
  // looking too early.
  Seconds(kLossToStats + kLevelUpLength + 1);
  EXPECT_TRUE(Shown("/Canvas/Stats"));
  EXPECT_FALSE(Shown("/Canvas/LevelUp"));
  EXPECT_FALSE(Shown("/Canvas/Rewards"));
  EXPECT_EQ(prefs->GetInt("Experince"), 0);
  for (const char* key : {"AK52Lock", "COLT2Lock", "AK47Lock"}) {
    EXPECT_FALSE(prefs->Find(key)) << key;
  }
}

TEST_F(ResultsScreen, TheSameKillsNeverCountTwice) {
  Mission(false, 1, 4); // 40 points
  Seconds(kLossToStats + 0.1);
  EXPECT_EQ(Model().GetExperience(), 40);

  // The first showing set the stored kills to 0 and saved the 40 points. The second therefore
  // grants nothing and restores the same 40, where kills left in the store would have made it 80.
  StartResults(); // opened again without a new mission
  Seconds(kLossToStats + 0.1);
  EXPECT_EQ(TextOf("/Canvas/Stats/Total"), "XP+ 0");
  EXPECT_EQ(Model().GetExperience(), 40);
  EXPECT_EQ(prefs->GetInt("Experince"), 40);
}

TEST_F(ResultsScreen, LeavesForTheNamedSceneBehindTheLoadingPanel) {
  Mission(true, 1, 2);
  Seconds(kWinToStats + 0.1);
  game::CompleteController::Instance->LoadScene("MainMenu");
  EXPECT_TRUE(Shown("/Canvas/Loading"));
  EXPECT_FALSE(Shown("/Canvas/Stats"));
  // The panel is up at once, but the results scene stays active until later frames carry out the
  // change.
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 6);
  test.Step(6);
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 3);
}

} // namespace
} // namespace progressiontest
