#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <cstdint>

namespace game {

class LevelWindow;

// Builds the scene's level model and its animated follower for the level window when
// created, and gives the model the saved experience when the scene starts: the points
// of every level below the saved one plus the points inside it, in one addition, from
// which the model derives the same level and points again.
class CurrencySystem : public engine::Component {
public:
  static void Describe(engine::TypeDescription<CurrencySystem>& d);

  std::int32_t currentExperince = 0;
  std::int32_t LevelOfExperince = 0;
  // The player's whole experience; past the 32-bit range from level 28 on.
  std::int64_t tempExperince = 0;
  engine::Ref<LevelWindow> levelWindow;

  // Adds experience to the scene's level window.
  static void AddXP(std::int64_t howMuch);

protected:
  void OnCreate() override;
  void OnStart() override;
};

} // namespace game
