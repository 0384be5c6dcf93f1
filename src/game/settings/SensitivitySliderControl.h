#pragma once

#include "game/settings/SettingsController.h"
#include "game/settings/SettingsSlider.h"

namespace game {

// A look-sensitivity slider of the settings screen: stores its whole value as the
// normal, the scope's or the gamepad stick's look sensitivity, which the look pad reads in play.
class SensitivitySliderControl : public SettingsSlider {
public:
  static void Describe(engine::TypeDescription<SensitivitySliderControl>& d);

  SettingsController::SensitivityControllerType sensitivityType =
      SettingsController::SensitivityControllerType::CameraSwipe;

protected:
  void Store(int wholePart) override;
};

} // namespace game
