#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Text;
}
namespace kit {
class ItemDefinition;
}

namespace game {

// The results scene's controller. It shows the chosen soldier holding the chosen guns
// in a win or lose pose, turns the mission's kills and win into experience (the base
// number times the kills times `baseXP_Kill`, plus the base number times `baseXP_Win`
// on a win), adds it to the player's level and, when the level rises, plays the
// level-up sequence with the new level's reward pictures and writes its unlocks.
class CompleteController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<CompleteController>& d);

  // The reward pictures of one level.
  struct Rewards {
    std::vector<engine::Asset<engine::Texture>> rewards;

    static void Describe(engine::StructDescription<Rewards>& d);
  };

  static inline engine::ClassWide<engine::Ref<CompleteController>> Instance;

  // Every soldier model; the first whose name contains "PlayerCharacter" is shown.
  std::vector<engine::Ref<engine::GameObject>> player_Characters;
  // The gun items, found by gun name.
  std::vector<engine::Ref<kit::ItemDefinition>> gunModelWithControllers;
  // The soldier shown, set at start.
  engine::Ref<engine::GameObject> character;
  // Every panel of the screen, found by a word its name contains.
  std::vector<engine::Ref<engine::GameObject>> scenePanels;
  std::int32_t baseXP_Kill = 0;
  std::int32_t baseXP_Win = 0;
  engine::Ref<engine::Text> completeXP;
  engine::Ref<engine::Text> levelXPRepresentation;
  // Entry n: the pictures of level n (0 is the first level).
  std::vector<Rewards> levelUpRewards;

  // Bound to the screen's buttons: leaves for the named scene, behind the loading panel.
  void LoadScene(const std::string& scene);
  // Writes the unlocks of every level up to `level` (1..23).
  void SaveRewards(int level);

  engine::Routine EndSequence();
  engine::Routine ExperienceRoutine();
  engine::Routine LevelUpSequence(std::int32_t currentLevel, std::int32_t newLevel);

protected:
  void OnCreate() override;
  void OnStart() override;

private:
  engine::GameObject& Panel(const std::string& word) const;
  void GiveGuns();
  void HideWeapons() const;

  bool won = false;
};

} // namespace game
