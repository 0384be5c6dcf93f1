#pragma once

#include "game/levels/LevelFlow.h"
#include "platform/engine/ClassWide.h"

namespace game {

// The level script of every base but the first and the eighth: the common flow as it
// is. Bases 2 to 5 are won by clearing the base; at 6 and 7 the special target comes
// out at once after the base is cleared and its kill wins; at the others it comes out
// when the player reaches it, and its kill opens the bomb site.
class Other_Levels : public LevelFlow {
public:
  static void Describe(engine::TypeDescription<Other_Levels>& d);

  // The most recently created one.
  static inline engine::ClassWide<engine::Ref<Other_Levels>> Instance;

protected:
  void OnCreate() override;
};

} // namespace game
