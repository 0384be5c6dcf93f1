#pragma once

#include "game/levels/LevelFlow.h"
#include "platform/engine/ClassWide.h"

namespace game {

// The level script of the first base: a shorter mission, won by clearing the base.
// Its intro has four lines (the operator speaks twice), its base-cleared dialogue
// has the operator's line 4 in the middle, no cut-scene shows the base, and a start
// from a checkpoint first equips the chosen guns (the first base's guns are otherwise
// picked up in the level).
class Level_1 : public LevelFlow {
public:
  static void Describe(engine::TypeDescription<Level_1>& d);

  // The most recently created one.
  static inline engine::ClassWide<engine::Ref<Level_1>> Instance;

protected:
  void OnCreate() override;
  void BeforeCheckpointRestart() override;
  VoiceLines IntroLines() const override;
  VoiceLines BaseClearedLines() const override;
  bool HidesControlsWhenCleared() const override { return true; }
  bool CompletesWhenCleared() const override { return true; }
};

} // namespace game
