#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace playertest {

// Writes the name of each operation scene data calls on it to Calls(): "Click",
// "LongPress".
class PlayerTestCounter : public engine::Component {
public:
  static void Describe(engine::TypeDescription<PlayerTestCounter>& d);
  static std::vector<std::string>& Calls();
  void Click() { Calls().push_back("Click"); }
  void LongPress() { Calls().push_back("LongPress"); }
};

} // namespace playertest
