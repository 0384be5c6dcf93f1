/*
 * Converts between a finger position, a fraction of the range and the slider's value. Pointer
 * input becomes a fraction and goes through SetNormalizedValue to SetValue, which constrains it,
 * refreshes the fill and handle, and then reports. Start-up and SetValueWithoutNotify take the
 * same path without the report.
 */
#include "platform/engine/ui/Slider.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Describe(TypeDescription<Slider>& d) {
  d.Base<UiControl>();
  d.Field("minValue", &Slider::minValue);
  d.Field("maxValue", &Slider::maxValue);
  d.Field("wholeNumbers", &Slider::wholeNumbers);
  d.Field("value", &Slider::value);
  d.Field("onValueChanged", &Slider::onValueChanged);
  d.Field("fillImage", &Slider::fillImage);
  d.Field("handle", &Slider::handle);
  d.Operation("SetValue", &Slider::SetValue);
}
REGISTER_COMPONENT(Slider);

void Slider::OnCreate() {
  // The authored value may sit outside the authored range; it is brought in silently.
  SetValueWithoutNotify(value);
}

float Slider::Constrain(float v) const {
  // The range may be authored backwards, and std::clamp requires its low bound not to exceed the
  // high one.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  // NaN would pass through the clamp, and since it never equals itself, SetValue would take each
  // repeat as a change.
  if (std::isnan(v)) {
    v = low;
  }
  v = std::clamp(v, low, high);
  if (wholeNumbers) {
    v = std::round(v);
  }
  return v;
}

void Slider::SetValue(float v) {
  const float next = Constrain(v);
  // Compared after constraining, so dragging on past an end, or within one whole-number step,
  // reports nothing more.
  if (next == value) {
    return;
  }
  value = next;
  ShowValue();
  onValueChanged.Invoke(ArgValue(value));
}

void Slider::SetValueWithoutNotify(float v) {
  value = Constrain(v);
  ShowValue();
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) {
    return 0.0f;
  }
  // This also holds for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::ShowValue() {
  const float shown = NormalizedValue();
  if (Image* fill = fillImage.Get()) {
    fill->SetFillAmount(shown);
  }
  if (UiRect* knob = handle.Get()) {
    // Only the horizontal anchors follow the value; the vertical ones are read back and kept.
    const glm::vec2 min = knob->AnchorMin();
    const glm::vec2 max = knob->AnchorMax();
    knob->SetAnchors({shown, min.y}, {shown, max.y});
  }
}

void Slider::SetFromPointer(const PointerEvent& event) {
  if (!IsInteractable()) {
    return;
  }
  const auto placement = UiLayout::Place(Owner());
  if (!placement || placement->rect.width <= 0.0f) {
    return;
  }
  // With the rectangle at x 100 and 200 wide, a finger at 150 gives 0.25; positions beyond either
  // end are clamped by SetNormalizedValue.
  SetNormalizedValue((event.position.x - placement->rect.x) / placement->rect.width);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  UiControl::OnPointerDown(event);
  SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  SetFromPointer(event);
}

} // namespace engine
