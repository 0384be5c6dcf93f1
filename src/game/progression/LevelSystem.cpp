/*
 * Turns added points into levels by taking the table's entries off the sum one at a time. Each
 * level gained raises OnLevelChanged, and a single OnExperienceChanged closes the call; at the
 * highest level a call changes nothing and raises nothing.
 */
#include "game/progression/LevelSystem.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

void LevelSystem::AddExperience(std::int64_t amount) {
  if (IsMaxLevel()) {
    return;
  }
  // Experience never goes down.
  std::int64_t points = std::int64_t{experience} + std::max<std::int64_t>(amount, 0);
  // From level 0 with no points, adding 120 takes off 50, moves to level 1 and stops with 70,
  // since leaving level 1 needs 100.
  while (!IsMaxLevel() && points >= GetExperienceToNextLevel(level)) {
    points -= GetExperienceToNextLevel(level);
    ++level;
    // Handlers run inside the loop: `level` is already the new one, while `experience` still holds
    // the points from before the call.
    Raise(OnLevelChanged);
  }
  experience = static_cast<std::int32_t>(std::clamp<std::int64_t>(points, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
  Raise(OnExperienceChanged);
}

std::int32_t LevelSystem::GetExperienceToNextLevel(std::int32_t which) const {
  if (which < 0 || static_cast<std::size_t>(which) >= experincePerLevel.size()) {
    engine::Log::Error("Level invalid: " + std::to_string(which));
    return 100;
  }
  return experincePerLevel[static_cast<std::size_t>(which)];
}

bool LevelSystem::IsMaxLevel(std::int32_t which) const {
  // The highest level is the table's last index, 29 for 30 entries; widening first keeps the + 1
  // from overflowing.
  return static_cast<std::int64_t>(which) + 1 == static_cast<std::int64_t>(experincePerLevel.size());
}

float LevelSystem::GetExperienceNormalized() const {
  if (IsMaxLevel()) {
    return 1.0f;
  }
  return static_cast<float>(experience) / static_cast<float>(GetExperienceToNextLevel(level));
}

std::int64_t LevelSystem::TotalToReach(std::int32_t which) const {
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < which && static_cast<std::size_t>(i) < experincePerLevel.size(); ++i) {
    total += experincePerLevel[static_cast<std::size_t>(i)];
  }
  return total;
}

void LevelSystem::Raise(const Event& event) {
  // A handler may subscribe more; only those there when raised are called.
  const std::size_t count = event.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::function<void()> handler = event[i];
    handler();
  }
}

} // namespace game
