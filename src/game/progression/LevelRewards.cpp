/*
 * Maps each reward level to the preference keys it unlocks and writes them as 1. SaveRewards runs
 * the operations of all levels up to the one given; each operation passes its own number to Write,
 * which fetches the keys through KeysOf. Both tables are indexed by level minus one, so their
 * order is what ties a level to its rewards.
 */
#include "game/progression/LevelRewards.h"

#include "platform/engine/PrefStore.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

using Keys = std::span<const std::string_view>;

// The lists hold from one to six keys, so each is an array of its own that the table below views
// through a span.
constexpr std::string_view kLevel1[] = {"AK52Lock", "AK53Lock", "COLT2Lock", "COLT3Lock"};
constexpr std::string_view kLevel2[] = {"AK47Lock", "GLOCKLock", "AK471Lock", "GLOCK1Lock", "GLOCK2Lock", "GLOCK3Lock"};
// Levels overlap: this one finishes the AK47 keys begun at level 2 and starts the FAMAS, which
// runs on to level 5.
constexpr std::string_view kLevel3[] = {"FAMASLock", "FAMAS1Lock", "AK472Lock", "AK473Lock"};
constexpr std::string_view kLevel4[] = {"FAMAS2Lock", "Male2Lock"};
constexpr std::string_view kLevel5[] = {"FAMAS3Lock"};
constexpr std::string_view kLevel6[] = {"M4Lock", "M41Lock"};
constexpr std::string_view kLevel7[] = {"M42Lock", "M43Lock"};
constexpr std::string_view kLevel8[] = {"MP5Lock", "MP51Lock"};
constexpr std::string_view kLevel9[] = {"MP52Lock", "MP53Lock"};
constexpr std::string_view kLevel10[] = {"Girl1Lock"};
constexpr std::string_view kLevel11[] = {"BENELLILock", "BENELLI1Lock"};
// The BENELLI's camouflages 2 and 3 follow over the next two levels, as every other gun
// of this range does.
constexpr std::string_view kLevel12[] = {"BENELLI2Lock"};
constexpr std::string_view kLevel13[] = {"BENELLI3Lock"};
// Follows the pattern of levels 11 to 13: two keys here, then one at each of the next two levels.
// The L96 repeats it at 17 to 19 and the M82 at 20 to 22.
constexpr std::string_view kLevel14[] = {"M870Lock", "M8701Lock"};
constexpr std::string_view kLevel15[] = {"M8702Lock"};
constexpr std::string_view kLevel16[] = {"M8703Lock"};
constexpr std::string_view kLevel17[] = {"L96Lock", "L961Lock"};
constexpr std::string_view kLevel18[] = {"L962Lock"};
constexpr std::string_view kLevel19[] = {"L963Lock"};
constexpr std::string_view kLevel20[] = {"M82Lock", "M821Lock"};
constexpr std::string_view kLevel21[] = {"M822Lock"};
constexpr std::string_view kLevel22[] = {"M823Lock"};
constexpr std::string_view kLevel23[] = {"Girl2Lock"};

// Entry n - 1 holds level n's keys.
constexpr std::array<Keys, LevelRewards::kHighestRewardLevel> kRewards{
    Keys(kLevel1),  Keys(kLevel2),  Keys(kLevel3),  Keys(kLevel4),  Keys(kLevel5),  Keys(kLevel6),
    Keys(kLevel7),  Keys(kLevel8),  Keys(kLevel9),  Keys(kLevel10), Keys(kLevel11), Keys(kLevel12),
    Keys(kLevel13), Keys(kLevel14), Keys(kLevel15), Keys(kLevel16), Keys(kLevel17), Keys(kLevel18),
    Keys(kLevel19), Keys(kLevel20), Keys(kLevel21), Keys(kLevel22), Keys(kLevel23)};

// Must stay in level order. If kHighestRewardLevel grows without a new entry here, the last
// pointer is null and SaveRewards would call it; in kRewards the same slip gives an empty list.
constexpr std::array<void (*)(), LevelRewards::kHighestRewardLevel> kLevelOperations{
    &LevelRewards::Level_1_Rewards,  &LevelRewards::Level_2_Rewards,  &LevelRewards::Level_3_Rewards,
    &LevelRewards::Level_4_Rewards,  &LevelRewards::Level_5_Rewards,  &LevelRewards::Level_6_Rewards,
    &LevelRewards::Level_7_Rewards,  &LevelRewards::Level_8_Rewards,  &LevelRewards::Level_9_Rewards,
    &LevelRewards::Level_10_Rewards, &LevelRewards::Level_11_Rewards, &LevelRewards::Level_12_Rewards,
    &LevelRewards::Level_13_Rewards, &LevelRewards::Level_14_Rewards, &LevelRewards::Level_15_Rewards,
    &LevelRewards::Level_16_Rewards, &LevelRewards::Level_17_Rewards, &LevelRewards::Level_18_Rewards,
    &LevelRewards::Level_19_Rewards, &LevelRewards::Level_20_Rewards, &LevelRewards::Level_21_Rewards,
    &LevelRewards::Level_22_Rewards, &LevelRewards::Level_23_Rewards};

} // namespace

// Starts from level 1 each time, so a player who rose several levels at once misses nothing, and
// keys already at 1 are just written again. Level 3 writes 4 + 6 + 4 = 14 keys. A level outside
// the range writes none.
void LevelRewards::SaveRewards(int level) {
  if (level < 1 || level > kHighestRewardLevel) {
    return;
  }
  for (int i = 0; i < level; ++i) {
    kLevelOperations[static_cast<std::size_t>(i)]();
  }
}

std::span<const std::string_view> LevelRewards::KeysOf(int level) {
  if (level < 1 || level > kHighestRewardLevel) {
    return {};
  }
  // The span points into the constant arrays above, which live as long as the program, so callers
  // may keep it.
  return kRewards[static_cast<std::size_t>(level - 1)];
}

void LevelRewards::Write(int level) {
  engine::PrefStore& prefs = engine::Prefs();
  // A level outside the range yields an empty span, so the loop writes nothing.
  for (const std::string_view key : KeysOf(level)) {
    prefs.SetInt(key, 1);
  }
}

// Like its siblings it writes its own level's keys only, and takes no argument so that it fits the
// pointer table; the levels below are added by SaveRewards.
void LevelRewards::Level_1_Rewards() {
  Write(1);
}
void LevelRewards::Level_2_Rewards() {
  Write(2);
}
void LevelRewards::Level_3_Rewards() {
  Write(3);
}
void LevelRewards::Level_4_Rewards() {
  Write(4);
}
void LevelRewards::Level_5_Rewards() {
  Write(5);
}
void LevelRewards::Level_6_Rewards() {
  Write(6);
}
void LevelRewards::Level_7_Rewards() {
  Write(7);
}
void LevelRewards::Level_8_Rewards() {
  Write(8);
}
void LevelRewards::Level_9_Rewards() {
  Write(9);
}
void LevelRewards::Level_10_Rewards() {
  Write(10);
}
void LevelRewards::Level_11_Rewards() {
  Write(11);
}
void LevelRewards::Level_12_Rewards() {
  Write(12);
}
void LevelRewards::Level_13_Rewards() {
  Write(13);
}
void LevelRewards::Level_14_Rewards() {
  Write(14);
}
void LevelRewards::Level_15_Rewards() {
  Write(15);
}
void LevelRewards::Level_16_Rewards() {
  Write(16);
}
void LevelRewards::Level_17_Rewards() {
  Write(17);
}
void LevelRewards::Level_18_Rewards() {
  Write(18);
}
void LevelRewards::Level_19_Rewards() {
  Write(19);
}
void LevelRewards::Level_20_Rewards() {
  Write(20);
}
void LevelRewards::Level_21_Rewards() {
  Write(21);
}
void LevelRewards::Level_22_Rewards() {
  Write(22);
}
// The last step of SaveRewards(23), which by then has written all 43 keys.
void LevelRewards::Level_23_Rewards() {
  Write(23);
}

} // namespace game
