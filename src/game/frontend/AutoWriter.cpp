/*
 * Registers the text-asset typewriter as a component that takes its whole description from its
 * base.
 */
#include "game/frontend/AutoWriter.h"

#include "platform/engine/TypeDescription.h"

namespace game {

void AutoWriter::Describe(engine::TypeDescription<AutoWriter>& d) {
  d.Base<TypewriterText<engine::Asset<engine::TextAsset>>>();
}
REGISTER_COMPONENT(AutoWriter);

} // namespace game
