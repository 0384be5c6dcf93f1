#include "game/frontend/SoundsController_LevelMap.h"

#include "game/frontend/CameraEffectsController.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"

#include <algorithm>

namespace game {
namespace {

// Each glitch clip is given this long.
constexpr double kGlitchClipTime = 1.5;

} // namespace
void SoundsController_LevelMap::Describe(engine::TypeDescription<SoundsController_LevelMap>& d) {
  d.Field("musicSounds", &SoundsController_LevelMap::musicSounds);
  d.Field("sfxSounds", &SoundsController_LevelMap::sfxSounds);
  d.Field("uiSounds", &SoundsController_LevelMap::uiSounds);
  d.Field("buttonClick", &SoundsController_LevelMap::buttonClick);
  d.Field("mapShift", &SoundsController_LevelMap::mapShift);
  d.Field("camShift", &SoundsController_LevelMap::camShift);
  d.Field("glitchSounds", &SoundsController_LevelMap::glitchSounds);
  d.Operation("SetButtonEffects", &SoundsController_LevelMap::SetButtonEffects);
}
REGISTER_COMPONENT(SoundsController_LevelMap);

void SoundsController_LevelMap::OnCreate() {
  Instance = this;
}

// One-shot effects go on the interface's source, so that stopping the voice-overs on
// `sfxSounds` leaves them alone.
void SoundsController_LevelMap::PlaySFXSound(const engine::Asset<engine::AudioClip>& clip) {
  if (clip) {
    (uiSounds ? uiSounds : sfxSounds).Require().PlayOneShot(clip);
  }
}

void SoundsController_LevelMap::SetButtonEffects() {
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(engine::Search::IncludeInactive)) {
    const bool given = std::any_of(clicking.begin(), clicking.end(), [&](const auto& b) { return b.Get() == button; });
    if (given) {
      continue;
    }
    clicking.emplace_back(button);
    button->onClick.AddListener([this] {
      if (uiSounds && buttonClick) {
        uiSounds->PlayOneShot(buttonClick);
      }
    });
  }
}

engine::Routine SoundsController_LevelMap::GlitchEffects() {
  if (sfxSounds && !glitchSounds.empty()) {
    sfxSounds->PlayOneShot(glitchSounds.at(0));
  }
  co_await engine::WaitSeconds(kGlitchClipTime);
  if (sfxSounds && glitchSounds.size() > 1) {
    sfxSounds->PlayOneShot(glitchSounds.at(1));
  }
  co_await engine::WaitSeconds(kGlitchClipTime);
  if (CameraEffectsController::Instance) {
    CameraEffectsController::Instance->glitching = false;
  }
}

} // namespace game
