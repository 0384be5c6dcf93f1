/*
 * Runs the common flow unchanged, adding only its registration and the class-wide Instance that
 * finds it.
 */
#include "game/levels/Other_Levels.h"

#include "game/levels/LevelFlowDescription.h"

namespace game {

void Other_Levels::Describe(engine::TypeDescription<Other_Levels>& d) {
  DescribeCommonFields(d);
  DescribeOperations(d);
}
REGISTER_COMPONENT(Other_Levels);

void Other_Levels::OnCreate() {
  Instance = this;
  LevelFlow::OnCreate();
}

} // namespace game
