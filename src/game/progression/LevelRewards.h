#pragma once

#include <span>
#include <string_view>

namespace game {

// The unlocks earned by reaching each experience level from 1 to 23: guns, their
// camouflages and soldiers, each unlock key written with 1. Reaching a level writes the
// rewards of every level up to it, lowest first, so a reward missed once (the player
// left the results screen before the level-up had finished) comes with the next
// level-up. Levels 0 and 24 to 29 have none.
class LevelRewards {
public:
  static constexpr int kHighestRewardLevel = 23;

  // Levels 1 to `level`, in ascending order; nothing for 0 or for 24 and above.
  static void SaveRewards(int level);
  // The keys level `level` writes, in order (empty outside 1..23).
  static std::span<const std::string_view> KeysOf(int level);

  static void Level_1_Rewards();
  static void Level_2_Rewards();
  static void Level_3_Rewards();
  static void Level_4_Rewards();
  static void Level_5_Rewards();
  static void Level_6_Rewards();
  static void Level_7_Rewards();
  static void Level_8_Rewards();
  static void Level_9_Rewards();
  static void Level_10_Rewards();
  static void Level_11_Rewards();
  static void Level_12_Rewards();
  static void Level_13_Rewards();
  static void Level_14_Rewards();
  static void Level_15_Rewards();
  static void Level_16_Rewards();
  static void Level_17_Rewards();
  static void Level_18_Rewards();
  static void Level_19_Rewards();
  static void Level_20_Rewards();
  static void Level_21_Rewards();
  static void Level_22_Rewards();
  static void Level_23_Rewards();

private:
  static void Write(int level);
};

} // namespace game
