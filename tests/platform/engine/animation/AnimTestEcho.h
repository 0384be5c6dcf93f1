#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace enginetest {

// A second type with an operation of the same name, to pick between by type.
class AnimTestEcho : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AnimTestEcho>& d);
  void Shout();
};

} // namespace enginetest
