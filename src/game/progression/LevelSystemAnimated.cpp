/*
 * Counts a shown level and its points up to the model's, one point at a time. The model's events
 * only switch the counting on; Update turns frame time into points, and AddOneExperience raises
 * this object's own events for whoever draws them.
 */
#include "game/progression/LevelSystemAnimated.h"

namespace game {
namespace {

constexpr double kStepTime = 0.001; // one point

} // namespace

LevelSystemAnimated::LevelSystemAnimated(LevelSystem& levelSystem)
    : levelSystem(levelSystem), level(levelSystem.GetLevelNumber()), experience(levelSystem.GetExperience()) {
  // The handlers keep a bare `this`, so the follower has to live as long as the model may raise
  // events.
  levelSystem.OnExperienceChanged.push_back([this] { isAnimating = true; });
  levelSystem.OnLevelChanged.push_back([this] { isAnimating = true; });
}

void LevelSystemAnimated::Update(double deltaTime) {
  if (!isAnimating) {
    return;
  }
  updateTimer += deltaTime;
  while (isAnimating && updateTimer >= kStepTime) {
    updateTimer -= kStepTime;
    // While the level is behind, counting goes on even if the shown points exceed the model's,
    // because the next level resets them to 0.
    if (level < levelSystem.GetLevelNumber() || experience < levelSystem.GetExperience()) {
      AddOneExperience();
    } else {
      isAnimating = false;
    }
  }
  if (!isAnimating) {
    updateTimer = 0.0;
  }
}

void LevelSystemAnimated::AddOneExperience() {
  ++experience;
  // The highest level has no level after it: its points only count up to the model's.
  if (!levelSystem.IsMaxLevel(level) && experience >= levelSystem.GetExperienceToNextLevel(level)) {
    ++level;
    experience = 0;
    LevelSystem::Raise(OnLevelChanged);
  }
  LevelSystem::Raise(OnExperienceChanged);
}

float LevelSystemAnimated::GetExperienceNormalized() const {
  if (levelSystem.IsMaxLevel(level)) {
    return 1.0f;
  }
  return static_cast<float>(experience) / static_cast<float>(levelSystem.GetExperienceToNextLevel(level));
}

} // namespace game
