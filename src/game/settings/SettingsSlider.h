#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>

namespace engine {
class Button;
class Slider;
class Text;
} // namespace engine

namespace game {

// What the settings screen's volume and sensitivity sliders share: plus and minus
// buttons that move the slider by `changeStep`, a label that shows its value, and the
// whole part of every new value handed to the preference store (Store).
class SettingsSlider : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SettingsSlider>& d);

  // The slider on the same object (taken at creation).
  engine::Ref<engine::Slider> targetSlider;
  engine::Ref<engine::Button> plusButton;
  engine::Ref<engine::Button> minusButton;
  // How far one press of plus or minus moves the slider.
  float changeStep = 1.0f;
  // Shows the slider's value.
  engine::Ref<engine::Text> volumeShowOff;

  // Moves the slider by one step up (plus) or down; the slider keeps itself in range
  // and reports a change only when there is one.
  void ChangeSliderValue(bool plus);
  // A new value: the label shows it, the store gets its whole part.
  void ChangeValueListner(float value);

  // The label's text for a value: the shortest decimal that reads back as it (50, 12.5).
  static std::string ShownValue(float value);

protected:
  void OnCreate() override;
  // Stores the whole part of the new value under the slider's key, if it has one.
  virtual void Store(int wholePart) = 0;
};

} // namespace game
