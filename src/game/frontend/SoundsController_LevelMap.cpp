#include "game/frontend/SoundsController_LevelMap.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"

#include <algorithm>

namespace game {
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

void SoundsController_LevelMap::PlaySFXSound(const engine::Asset<engine::AudioClip>& clip) {
  if (clip) {
    sfxSounds.Require().PlayOneShot(clip);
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

} // namespace game
