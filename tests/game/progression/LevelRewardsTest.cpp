// The unlocks of the level rewards: every level up to the one reached, none beyond 23.
#include "game/progression/LevelRewards.h"
#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace progressiontest {
namespace {

// Collects the unlocks of levels 1 to the given one. For level 0 the loop never runs and the set
// is empty, which is how the tests below say that nothing may be written.
std::set<std::string> KeysUpTo(int level) {
  std::set<std::string> keys;
  for (int i = 1; i <= level; ++i) {
    for (const std::string_view key : game::LevelRewards::KeysOf(i)) {
      // The set needs its own strings: a string_view does not convert to std::string implicitly,
      // so emplace builds one from it.
      keys.emplace(key);
    }
  }
  return keys;
}

// The number of keys is written out by hand because KeysUpTo reads the same table as the code
// under test and would agree with a wrong one. Level 3, for example, is 4 + 6 + 4 = 14 keys.
struct Reached {
  int level;
  std::size_t keysWritten;
};

class SaveRewards : public ::testing::TestWithParam<Reached> {};

TEST_P(SaveRewards, WritesEveryLevelUpToTheOneReached) {
  testsupport::TestPrefs prefs;
  game::LevelRewards::SaveRewards(GetParam().level);

  std::set<std::string> written;
  for (int i = 1; i <= 23; ++i) {
    for (const std::string_view key : game::LevelRewards::KeysOf(i)) {
      // Find comes first so that a key never written is told apart from one written with another
      // value, which fails the next check.
      if (prefs->Find(key)) {
        EXPECT_EQ(prefs->GetInt(key), 1) << key;
        written.emplace(key);
      }
    }
  }
  // Outside 1 to 23 nothing is expected, not the nearest valid level: 24 gives 0 here and not 23.
  const int upTo = GetParam().level >= 1 && GetParam().level <= 23 ? GetParam().level : 0;
  EXPECT_EQ(written, KeysUpTo(upTo));
  EXPECT_EQ(written.size(), GetParam().keysWritten);
}

// 0 -> 3 in one mission writes levels 1, 2 and 3; 24 and above write nothing at all.
INSTANTIATE_TEST_SUITE_P(Progression, SaveRewards,
                         ::testing::Values(Reached{0, 0}, Reached{1, 4}, Reached{3, 14}, Reached{12, 29},
                                           Reached{13, 30}, Reached{23, 43}, Reached{24, 0}, Reached{29, 0},
                                           Reached{-1, 0}));

TEST(LevelRewards, TheTableAsPublishedWithTheBenellisCamouflagesAtTwelveAndThirteen) {
  // Copies the span into a vector so that the order of a level's keys is compared too, which the
  // sets above cannot do.
  const auto keys = [](int level) {
    const auto span = game::LevelRewards::KeysOf(level);
    return std::vector<std::string>(span.begin(), span.end());
  };
  EXPECT_EQ(keys(1), (std::vector<std::string>{"AK52Lock", "AK53Lock", "COLT2Lock", "COLT3Lock"}));
  EXPECT_EQ(keys(2),
            (std::vector<std::string>{"AK47Lock", "GLOCKLock", "AK471Lock", "GLOCK1Lock", "GLOCK2Lock", "GLOCK3Lock"}));
  EXPECT_EQ(keys(4), (std::vector<std::string>{"FAMAS2Lock", "Male2Lock"}));
  EXPECT_EQ(keys(10), (std::vector<std::string>{"Girl1Lock"}));
  EXPECT_EQ(keys(11), (std::vector<std::string>{"BENELLILock", "BENELLI1Lock"}));
  EXPECT_EQ(keys(12), (std::vector<std::string>{"BENELLI2Lock"}));
  EXPECT_EQ(keys(13), (std::vector<std::string>{"BENELLI3Lock"}));
  EXPECT_EQ(keys(23), (std::vector<std::string>{"Girl2Lock"}));
  // Every unlock is a catalogued int key of the gun and soldier names.
  for (const std::string& key : KeysUpTo(23)) {
    const auto catalogued = game::FindPrefKey(key);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(catalogued.has_value()) << key;
    EXPECT_EQ(catalogued->type, game::PrefType::Int) << key;
  }
}

} // namespace
} // namespace progressiontest
