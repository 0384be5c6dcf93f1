#pragma once

#include "game/progression/LevelSystem.h"

#include <cstdint>

namespace game {

// What the level window shows: a follower of the level model that counts up to it one
// point per 0.001 s of play (about 1000 points a second), moving up a level each time
// its level is filled. It starts where the model stands and starts counting whenever
// the model's experience or level changes. The window that holds it steps it every
// frame.
class LevelSystemAnimated {
public:
  explicit LevelSystemAnimated(LevelSystem& levelSystem);
  LevelSystemAnimated(const LevelSystemAnimated&) = delete;
  LevelSystemAnimated& operator=(const LevelSystemAnimated&) = delete;

  // Raised at every point counted; raised at every level reached.
  LevelSystem::Event OnExperienceChanged;
  LevelSystem::Event OnLevelChanged;

  // One frame of `deltaTime` seconds.
  void Update(double deltaTime);

  std::int32_t GetLevelNumber() const { return level; }
  std::int32_t GetExperience() const { return experience; }
  float GetExperienceNormalized() const;
  bool IsAnimating() const { return isAnimating; }

private:
  void AddOneExperience();

  LevelSystem& levelSystem;
  std::int32_t level = 0;
  std::int32_t experience = 0;
  bool isAnimating = false;
  double updateTimer = 0.0;
};

} // namespace game
