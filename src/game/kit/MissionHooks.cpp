/*
 * Stores the mission as a component and casts it across to the hooks on request.
 */
#include "game/kit/MissionHooks.h"

#include "platform/engine/Component.h"

#include <stdexcept>

namespace game {

MissionHooks* MissionHooks::Current() {
  return dynamic_cast<MissionHooks*>(current.Get());
}

void MissionHooks::Register(engine::Component& mission) {
  // Refused here, since Current() would otherwise quietly return nullptr for it.
  if (dynamic_cast<MissionHooks*>(&mission) == nullptr) {
    throw std::logic_error("a mission registered for the kit's hooks must implement them");
  }
  current = &mission;
}

} // namespace game
