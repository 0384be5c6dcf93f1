#pragma once

#include "platform/engine/Describe.h"

#include <string>

namespace game {

// A sound the captions name: the clip's name (its file name without folder or
// extension), the caption's words, and whether it is placed in the world and named with
// its direction only while its source is out of view.
struct CaptionedSound {
  std::string clip;
  std::string text;
  bool directional = false;

  static void Describe(engine::StructDescription<CaptionedSound>& d);
};

} // namespace game
