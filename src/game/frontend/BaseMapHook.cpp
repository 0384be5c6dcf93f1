/*
 * Holds the one component registered as base map and casts it to the hook on request; a later
 * registration replaces the earlier.
 */
#include "game/frontend/BaseMapHook.h"

#include "platform/engine/Component.h"

#include <stdexcept>

namespace game {

BaseMapHook* BaseMapHook::Current() {
  return dynamic_cast<BaseMapHook*>(current.Get());
}

void BaseMapHook::Register(engine::Component& map) {
  if (dynamic_cast<BaseMapHook*>(&map) == nullptr) {
    throw std::logic_error("a base map registered for the typewriters' hook must implement it");
  }
  current = &map;
}

} // namespace game
