/*
 * Ties the base map's glitch to the start of the camera's filter, reaching the map through its
 * class-wide Instance; without a map nothing extra happens.
 */
#include "game/frontend/GlitchEffect_LevelMap.h"

#include "game/frontend/CameraEffectsController.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void GlitchEffect_LevelMap::Describe(engine::TypeDescription<GlitchEffect_LevelMap>& d) {
  d.Base<fx::GlitchEffect>();
}
REGISTER_COMPONENT(GlitchEffect_LevelMap);

void GlitchEffect_LevelMap::OnFilterStarted() {
  if (CameraEffectsController* map = CameraEffectsController::Instance.Get()) {
    map->glitching = true;
    StartRoutine(map->PlayingGlitchSound());
  }
}

} // namespace game
