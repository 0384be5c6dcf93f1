#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <string>
#include <vector>

namespace playertest {

// Writes the name of each operation scene data calls on it to Calls(): "Click",
// "LongPress", or the text Tap is called with.
class PlayerTestCounter : public engine::Component {
public:
  static void Describe(engine::TypeDescription<PlayerTestCounter>& d);
  static std::vector<std::string>& Calls();
  void Click() { Calls().push_back("Click"); }
  void LongPress() { Calls().push_back("LongPress"); }
  void Tap(std::string what) { Calls().push_back(std::move(what)); }
};

} // namespace playertest
