/*
 * Keeps the scene's one level script as a component reference and casts it back to the interface
 * on each read. Register refuses a component that fails that cast, so every script it stores can
 * be read through Current.
 */
#include "game/mission/LevelScript.h"

#include "platform/engine/Component.h"
#include "platform/engine/MissingReference.h"

#include <stdexcept>

namespace game {

LevelScript* LevelScript::Current() {
  return dynamic_cast<LevelScript*>(current.Get());
}

LevelScript& LevelScript::Require() {
  LevelScript* script = Current();
  if (script == nullptr) {
    throw engine::MissingReference("the base has no level script");
  }
  return *script;
}

void LevelScript::Register(engine::Component& script) {
  if (dynamic_cast<LevelScript*>(&script) == nullptr) {
    throw std::logic_error("a level script registered for the mission must implement LevelScript");
  }
  current = &script;
}

} // namespace game
