#pragma once

#include "game/progression/LevelSystem.h"
#include "game/progression/LevelSystemAnimated.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The player's level on screen: the level number (level 0 shows as 1) and a bar filled
// to the share of the level gathered, both following the animated follower of the
// level model, and the model saved to "Experince" and "LevelOfExperinced" at every
// point the follower counts.
class LevelWindow : public engine::Component {
public:
  static void Describe(engine::TypeDescription<LevelWindow>& d);

  // The window of the current scene.
  static inline engine::ClassWide<engine::Ref<LevelWindow>> Instance;

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Image> experienceBarImage;
  // Set by the scene's currency system.
  std::shared_ptr<LevelSystem> levelSystem;
  std::shared_ptr<LevelSystemAnimated> levelSystemAnimated;

  void AddExperice(std::int64_t experince);
  void SetExperienceBarSize(float experienceNormalized);
  void SetLevelNumber(std::int32_t levelNumber);
  void SetLevelSystem(std::shared_ptr<LevelSystem> model);
  void SetLevelSystemAnimated(std::shared_ptr<LevelSystemAnimated> follower);
  void SaveExperince();

protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  void SaveModel() const;

  // The model has been given the saved experience: before that it holds nothing
  // worth saving over what is stored.
  bool holdsExperience = false;
};

} // namespace game
