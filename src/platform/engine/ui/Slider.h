#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiControl.h"
#include "platform/engine/ui/UiRect.h"

namespace engine {

// A slider from `minValue` (left) to `maxValue` (right). A finger on it sets the value
// at its position along the slider's rectangle and keeps setting it while dragging.
// Every change of the value is reported through `onValueChanged` with the new value (a
// float, so a bound call with "dynamic": true receives it); setting the value it already
// has reports nothing. It shows the value by the fill amount of `fillImage` and by the
// horizontal anchors of `handle`, when they are set.
class Slider : public UiControl {
public:
  static void Describe(TypeDescription<Slider>& d);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  SceneEvent onValueChanged;
  Ref<Image> fillImage;
  Ref<UiRect> handle;

  float Value() const { return value; }
  // Keeps the value inside the range, rounds it to a whole number with wholeNumbers,
  // and reports it when it changed.
  void SetValue(float v);
  // The same, without the report (set-up from saved settings).
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range, 0..1.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  // The value `v` becomes once it is kept in range and rounded.
  float Constrain(float v) const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

protected:
  void OnCreate() override;

private:
  void SetFromPointer(const PointerEvent& event);
  void ShowValue();
};

} // namespace engine
