/*
 * Registers the counter's operations under the names scene data calls them by, and keeps one call
 * list shared by all counters, which outlives the scenes.
 */
#include "PlayerTestCounter.h"

#include "platform/engine/TypeDescription.h"

namespace playertest {

void PlayerTestCounter::Describe(engine::TypeDescription<PlayerTestCounter>& d) {
  d.Operation("Click", &PlayerTestCounter::Click);
  d.Operation("LongPress", &PlayerTestCounter::LongPress);
  d.Operation("Tap", &PlayerTestCounter::Tap);
}
REGISTER_COMPONENT(PlayerTestCounter);

std::vector<std::string>& PlayerTestCounter::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

} // namespace playertest
