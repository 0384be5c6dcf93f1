#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Routine.h"

namespace game {

// Removes its own object a while after scene data asks for it (a spent effect, a
// dropped magazine).
class DestroyRoutine : public engine::Component {
public:
  static void Describe(engine::TypeDescription<DestroyRoutine>& d);

  // Destroys this object `delay` game seconds from now.
  engine::Routine Start_Routine(float delay);
};

} // namespace game
