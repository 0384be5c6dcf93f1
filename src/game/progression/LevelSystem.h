#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// The player's experience as a level (0 is the first) and the points gathered inside
// it, with the fixed table of points needed to leave each level. A plain object: the
// scene's currency system builds one and the level window shows and saves it.
class LevelSystem {
public:
  using Event = std::vector<std::function<void()>>;

  // Raised after experience was added; raised once for every level gained.
  Event OnExperienceChanged;
  Event OnLevelChanged;
  // Points needed to leave each level; the last entry is the highest level's.
  std::vector<std::int32_t> experincePerLevel{
      50,      100,     200,      500,      1000,     2000,      3000,      5000,       7500,       10000,
      12000,   12500,   15000,    20000,    25000,    50000,     100000,    200000,     500000,     1000000,
      2000000, 5000000, 10000000, 20000000, 50000000, 100000000, 500000000, 1000000000, 1500000000, 2000000000};
  std::int32_t level = 0;
  std::int32_t experience = 0;

  // Adds points, moving up a level each time the current one is filled. A player's
  // whole experience runs past the 32-bit range from level 28 on, so the amount and
  // the sum are 64-bit; what is left inside the level fits 32 bits below the highest
  // level, and at the highest level it is held at the 32-bit ceiling.
  void AddExperience(std::int64_t amount);
  std::int32_t GetLevelNumber() const { return level; }
  std::int32_t GetExperience() const { return experience; }
  // The points needed to leave `level`; for a level outside the table, logs
  // "Level invalid: <level>" and answers 100.
  std::int32_t GetExperienceToNextLevel(std::int32_t level) const;
  bool IsMaxLevel() const { return IsMaxLevel(level); }
  bool IsMaxLevel(std::int32_t level) const;
  // The share of the current level filled: 1 at the highest level.
  float GetExperienceNormalized() const;
  // The points needed to reach `level` from nothing: the sum of the entries below it.
  std::int64_t TotalToReach(std::int32_t level) const;

  static void Raise(const Event& event);
};

} // namespace game
