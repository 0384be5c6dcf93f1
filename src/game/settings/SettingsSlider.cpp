/*
 * Ties a slider, its plus and minus buttons and its label to the preference store. A button press
 * only moves the slider; the slider's change event then runs ChangeValueListner, which redraws the
 * label and hands the whole part to the subclass's Store. Button presses and other slider changes
 * therefore share one path to the store.
 */
#include "game/settings/SettingsSlider.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace game {

void SettingsSlider::Describe(engine::TypeDescription<SettingsSlider>& d) {
  d.Field("targetSlider", &SettingsSlider::targetSlider);
  d.Field("plusButton", &SettingsSlider::plusButton);
  d.Field("minusButton", &SettingsSlider::minusButton);
  d.Field("changeStep", &SettingsSlider::changeStep);
  d.Field("volumeShowOff", &SettingsSlider::volumeShowOff);
  d.Operation("ChangeSliderValue", &SettingsSlider::ChangeSliderValue);
  d.Operation("ChangeValueListner", &SettingsSlider::ChangeValueListner);
}

std::string SettingsSlider::ShownValue(float value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  // to_chars writes no terminator, so the string is built from the returned end; a failed
  // conversion gives an empty label.
  if (error != std::errc()) {
    return {};
  }
  return std::string(text.data(), end);
}

void SettingsSlider::OnCreate() {
  if (auto* own = GetComponent<engine::Slider>()) {
    targetSlider = own;
  }
  if (engine::Button* plus = plusButton.Get()) {
    plus->onClick.AddListener([this] { ChangeSliderValue(true); });
  }
  if (engine::Button* minus = minusButton.Get()) {
    minus->onClick.AddListener([this] { ChangeSliderValue(false); });
  }
  engine::Slider& slider = targetSlider.Require();
  slider.onValueChanged.AddListener([this](const engine::ArgValue& value) {
    if (const auto* v = std::get_if<float>(&value)) {
      ChangeValueListner(*v);
    }
  });
  // No change event has arrived yet, so the starting value is drawn here, without storing
  // anything.
  if (engine::Text* label = volumeShowOff.Get()) {
    label->SetText(ShownValue(slider.Value()));
  }
}

void SettingsSlider::ChangeSliderValue(bool plus) {
  engine::Slider& slider = targetSlider.Require();
  slider.SetValue(slider.Value() + (plus ? changeStep : -changeStep));
}

void SettingsSlider::ChangeValueListner(float value) {
  if (engine::Text* label = volumeShowOff.Get()) {
    label->SetText(ShownValue(value));
  }
  // Truncation goes toward zero: 12.9 is stored as 12 while the label still shows 12.9.
  Store(static_cast<int>(std::trunc(value)));
}

} // namespace game
