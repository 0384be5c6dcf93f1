/*
 * Registers the typewriter for caller-set strings, which likewise adds nothing to its base's
 * description.
 */
#include "game/frontend/AutoWriter_Orvik.h"

#include "platform/engine/TypeDescription.h"

namespace game {

void AutoWriter_Orvik::Describe(engine::TypeDescription<AutoWriter_Orvik>& d) {
  d.Base<TypewriterText<std::optional<std::string>>>();
}
REGISTER_COMPONENT(AutoWriter_Orvik);

} // namespace game
