// The level model: points fill a level and move the player up, once per level gained;
// the highest level takes no more.
#include "game/progression/LevelSystem.h"
#include "platform/engine/Log.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace progressiontest {
namespace {

// The model before one addition, the amount, and the model after it. The amount is 64-bit because
// one case adds 4,000,000,000, more than an int32 can hold.
struct Gain {
  const char* name;
  std::int32_t level;
  std::int32_t experience;
  std::int64_t amount;
  std::int32_t levelAfter;
  std::int32_t experienceAfter;
  int levelEvents;
};

class AddExperience : public ::testing::TestWithParam<Gain> {};

TEST_P(AddExperience, FillsLevelsAndRaisesTheLevelEventOncePerLevel) {
  const Gain& gain = GetParam();
  game::LevelSystem model;
  // The starting state goes straight into the fields, so the counters below see nothing but the
  // one addition under test.
  model.level = gain.level;
  model.experience = gain.experience;
  int levelEvents = 0;
  int experienceEvents = 0;
  model.OnLevelChanged.push_back([&] { ++levelEvents; });
  model.OnExperienceChanged.push_back([&] { ++experienceEvents; });

  model.AddExperience(gain.amount);

  EXPECT_EQ(model.GetLevelNumber(), gain.levelAfter);
  EXPECT_EQ(model.GetExperience(), gain.experienceAfter);
  EXPECT_EQ(levelEvents, gain.levelEvents);
  // The highest level ignores the addition altogether.
  EXPECT_EQ(experienceEvents, gain.level == 29 ? 0 : 1);
}

// What is left after filling a level carries into the next: 40 + 20 = 60 fills the 50 of level 0
// and leaves 10. Level 28 takes 1,500,000,000, so 1.4e9 + 0.2e9 reaches level 29 with 100,000,000.
// Points left over on arriving at level 29 are kept; only additions made while already there are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Progression, AddExperience,
    ::testing::Values(Gain{"IntoTheNextLevel", 0, 40, 20, 1, 10, 1}, Gain{"ShortOfTheLevel", 0, 10, 39, 0, 49, 0},
                      Gain{"ExactlyTheLevel", 0, 0, 50, 1, 0, 1},
                      // 50 + 100 + 200 = 350 reaches level 3.
                      Gain{"ThreeLevelsAtOnce", 0, 0, 360, 3, 10, 3},
                      Gain{"FromNothingToTheTop", 0, 0, std::int64_t{4} * 1000 * 1000 * 1000, 29, 811'036'150, 29},
                      Gain{"IntoTheHighestLevel", 28, 1'400'000'000, 200'000'000, 29, 100'000'000, 1},
                      // 1.4e9 + 1e9 runs past 32 bits on its way; the sum is 64-bit.
                      Gain{"PastThirtyTwoBitsOnTheWay", 28, 1'400'000'000, 1'000'000'000, 29, 900'000'000, 1},
                      Gain{"HighestLevelIgnoresMore", 29, 5, 1000, 29, 5, 0}, Gain{"NothingAdded", 3, 7, 0, 3, 7, 0}),
    [](const ::testing::TestParamInfo<Gain>& info) { return std::string(info.param.name); });

TEST(LevelSystem, HasThirtyLevelsWhoseFirstSumsAreAsPublished) {
  const game::LevelSystem model;
  ASSERT_EQ(model.experincePerLevel.size(), 30u);
  // The sums run over the levels below the one asked for: 50, then 50 + 100 = 150, + 200 = 350, +
  // 500 = 850 and + 1000 = 1850.
  EXPECT_EQ(model.TotalToReach(1), 50);
  EXPECT_EQ(model.TotalToReach(2), 150);
  EXPECT_EQ(model.TotalToReach(3), 350);
  EXPECT_EQ(model.TotalToReach(4), 850);
  EXPECT_EQ(model.TotalToReach(5), 1850);
  // A level-29 player's whole experience is beyond the 32-bit range.
  EXPECT_GT(model.TotalToReach(29), std::int64_t{std::numeric_limits<std::int32_t>::max()});
  EXPECT_TRUE(model.IsMaxLevel(29));
  EXPECT_FALSE(model.IsMaxLevel(28));
}

TEST(LevelSystem, ShareOfTheLevelIsOneAtTheTop) {
  game::LevelSystem model;
  model.level = 1;
  model.experience = 25;
  // Level 1 takes 100 points, so 25 of them are a quarter.
  EXPECT_FLOAT_EQ(model.GetExperienceNormalized(), 0.25f);
  // At the top the share is 1 even with 0 points, so it cannot come from dividing the points by a
  // need.
  model.level = 29;
  model.experience = 0;
  EXPECT_FLOAT_EQ(model.GetExperienceNormalized(), 1.0f);
}

// The table covers levels 0 to 29, so 30 is the first index past its end and -1 the first before
// it. Both get the fallback of 100 instead of a read outside the table; level 12 shows that a
// valid level still gets its own value.
TEST(LevelSystem, ALevelOutsideTheTableNeedsAHundredAndIsLogged) {
  const game::LevelSystem model;
  engine::LogCapture log;
  EXPECT_EQ(model.GetExperienceToNextLevel(30), 100);
  EXPECT_EQ(model.GetExperienceToNextLevel(-1), 100);
  EXPECT_TRUE(log.Contains("Level invalid: 30"));
  EXPECT_TRUE(log.Contains("Level invalid: -1"));
  EXPECT_EQ(model.GetExperienceToNextLevel(12), 15000);
}

} // namespace
} // namespace progressiontest
