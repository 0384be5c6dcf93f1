#pragma once

#include "game/settings/SettingsController.h"
#include "game/settings/SettingsSlider.h"

namespace game {

// A volume slider of the settings screen: stores its whole value under its volume's
// key and has the front end's sounds follow the stored settings.
class VolumeSliderControl : public SettingsSlider {
public:
  static void Describe(engine::TypeDescription<VolumeSliderControl>& d);

  SettingsController::VolumeControllerType volumeControllerType =
      SettingsController::VolumeControllerType::Master_Volume;

protected:
  void Store(int wholePart) override;
};

} // namespace game
