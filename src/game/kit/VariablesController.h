#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace game {

// A small utility of the gameplay scene: it caps the frame rate, holds the swipe
// distances (screen pixels) that start a sprint in each stance, and switches between
// the player character variants.
class VariablesController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<VariablesController>& d);

  // The most recently created one.
  static inline engine::ClassWide<engine::Ref<VariablesController>> Instance;

  float touchSensitivityProne = 300.0f;
  float touchSensitivityWalk = 100.0f;
  float touchSensitivityCrouch = 200.0f;
  // The player character variants that ChangeCharacter cycles through (four).
  std::vector<engine::Ref<engine::GameObject>> playerPrefabs;

  // Switches from the active variant to the one below it (from the first to the last).
  void ChangeCharacter();
  // Loads the active scene again, in the background.
  void ReloadScene();

protected:
  void OnCreate() override;
  void OnStart() override;
};

} // namespace game
