/*
 * Stores the receiver as a component reference and casts it back to the interface when asked.
 */
#include "game/services/RewardReceiver.h"

#include "platform/engine/Component.h"

#include <stdexcept>

namespace game {

RewardReceiver* RewardReceiver::Current() {
  return dynamic_cast<RewardReceiver*>(current.Get());
}

void RewardReceiver::Register(engine::Component& receiver) {
  // Refused at registration, since Current() would quietly give nullptr for such a component.
  if (dynamic_cast<RewardReceiver*>(&receiver) == nullptr) {
    throw std::logic_error("a reward receiver must implement RewardReceiver");
  }
  current = &receiver;
}

} // namespace game
