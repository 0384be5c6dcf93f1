#pragma once

#include "platform/engine/Describe.h"
#include "platform/fx/GlitchEffect.h"

namespace game {

// The base map camera's glitch filter with the game's one addition: a frame after it
// starts (on a device that can draw it), it sets the map's glitch going and plays the
// glitch sound as a routine of its own, so the map opens with one pass of it (3 s).
// Switching the filter off later does not stop that sound.
class GlitchEffect_LevelMap : public fx::GlitchEffect {
public:
  static void Describe(engine::TypeDescription<GlitchEffect_LevelMap>& d);

protected:
  void OnFilterStarted() override;
};

} // namespace game
