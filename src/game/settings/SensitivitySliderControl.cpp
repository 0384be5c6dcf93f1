/*
 * Stores a slider's whole value under the preference key picked by `sensitivityType`. The base
 * class SettingsSlider supplies the slider itself, and Store is the one step that differs here.
 */
#include "game/settings/SensitivitySliderControl.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void SensitivitySliderControl::Describe(engine::TypeDescription<SensitivitySliderControl>& d) {
  d.Base<SettingsSlider>();
  d.Field("sensitivityType", &SensitivitySliderControl::sensitivityType);
}
REGISTER_COMPONENT(SensitivitySliderControl);

// A type of no sensitivity stores nothing.
void SensitivitySliderControl::Store(int wholePart) {
  using T = SettingsController::SensitivityControllerType;
  if (sensitivityType == T::CameraSwipe) {
    SetInt(engine::Prefs(), keys::CameraSwipe, wholePart);
  } else if (sensitivityType == T::AimSwipe) {
    SetInt(engine::Prefs(), keys::AimSwipe, wholePart);
  } else if (sensitivityType == T::StickLook) {
    // A stored 0 counts as never chosen: SettingsController::SensitivityUI then shows the slider
    // at 50.
    SetInt(engine::Prefs(), keys::StickLook, wholePart);
  }
}

} // namespace game
