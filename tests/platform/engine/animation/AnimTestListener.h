#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <string>
#include <vector>

namespace enginetest {

// Takes animation events: each call is noted in Calls() as "Step 7", "Shout", "Say done".
class AnimTestListener : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AnimTestListener>& d);
  static std::vector<std::string>& Calls();

  void Step(int foot);
  void Shout();
  void Say(std::string line);
  void Explode(); // always fails
};

} // namespace enginetest
