#pragma once

#include "game/frontend/TypewriterText.h"

#include <optional>
#include <string>

namespace game {

// A typewriter that types a string its caller sets: the base map's briefing lines and
// the gameplay subtitles. A new string is read when the writer is next enabled (or its
// object shown again); setting it alone does not restart the writer.
class AutoWriter_Orvik : public TypewriterText<std::optional<std::string>> {
public:
  static void Describe(engine::TypeDescription<AutoWriter_Orvik>& d);
};

} // namespace game
