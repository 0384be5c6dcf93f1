/*
 * Completes the shared slider for sound volumes: the slider's type picks a preference key, the
 * whole value is written under it, and the front end's sound controller is told to apply the
 * settings again.
 */
#include "game/settings/VolumeSliderControl.h"

#include "game/data/PrefKeys.h"
#include "game/frontend/SoundsController_LevelMap.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"

namespace game {
namespace {

const PrefKey* KeyOf(SettingsController::VolumeControllerType type) {
  using T = SettingsController::VolumeControllerType;
  switch (type) {
  case T::Master_Volume:
    return &keys::MasterVolume;
  case T::UI_Volume:
    return &keys::UIVolume;
  case T::SFX_Volume:
    return &keys::SFXVolume;
  case T::Music_Volume:
    return &keys::MusicVolume;
  }
  // Reached only by a value that is none of the four enumerators; Store then skips the write.
  return nullptr;
}

} // namespace

void VolumeSliderControl::Describe(engine::TypeDescription<VolumeSliderControl>& d) {
  d.Base<SettingsSlider>();
  d.Field("volumeControllerType", &VolumeSliderControl::volumeControllerType);
}
REGISTER_COMPONENT(VolumeSliderControl);

// A type of no volume stores nothing but still has the sounds re-applied.
void VolumeSliderControl::Store(int wholePart) {
  if (const PrefKey* key = KeyOf(volumeControllerType)) {
    SetInt(engine::Prefs(), *key, wholePart);
  }
  // Runs after the write so that the new volume is already in the store; without a controller
  // instance the value is just stored.
  if (SoundsController_LevelMap::Instance) {
    SoundsController_LevelMap::Instance->ApplySoundSettings();
  }
}

} // namespace game
