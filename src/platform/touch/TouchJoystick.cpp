/*
 * Turns one finger's movement on screen into values for up to two named axes of the current
 * TouchInput. Enabling registers the axes in use, then pointer events lead to MoveTo, which limits
 * the knob and pushes Value(), or to Release, which pushes zeros. The pressed flag and pointerId
 * decide which events count, so a second finger can't move or let go of the stick.
 */
#include "platform/touch/TouchJoystick.h"

#include "platform/engine/TypeDescription.h"
#include "platform/touch/TouchInput.h"

#include <algorithm>

namespace touch {

void TouchJoystick::Describe(engine::TypeDescription<TouchJoystick>& d) {
  d.Field("horizontalAxis", &TouchJoystick::horizontalAxis);
  d.Field("verticalAxis", &TouchJoystick::verticalAxis);
  d.Field("movementRange", &TouchJoystick::movementRange);
  d.Field("useHorizontal", &TouchJoystick::useHorizontal);
  d.Field("useVertical", &TouchJoystick::useVertical);
}
REGISTER_COMPONENT(TouchJoystick);

void TouchJoystick::OnEnable() {
  TouchInput& layer = TouchInput::Current();
  if (useHorizontal) {
    layer.RegisterAxis(horizontalAxis);
  }
  if (useVertical) {
    layer.RegisterAxis(verticalAxis);
  }
}

void TouchJoystick::OnDisable() {
  Release();
}

glm::vec2 TouchJoystick::Value() const {
  // The floor of 1e-3 keeps an authored range of zero or less from dividing by zero; MoveTo uses
  // the same floor, so both agree on full deflection.
  const float range = std::max(movementRange, 1e-3f);
  return {useHorizontal ? std::clamp(knob.x / range, -1.0f, 1.0f) : 0.0f,
          useVertical ? std::clamp(knob.y / range, -1.0f, 1.0f) : 0.0f};
}

void TouchJoystick::OnPointerDown(const engine::PointerEvent& e) {
  if (pressed) {
    return; // the stick follows the finger that took it
  }
  pressed = true;
  pointerId = e.pointerId;
  centre = e.pressPosition;
  MoveTo(e.position);
}

void TouchJoystick::OnDrag(const engine::PointerEvent& e) {
  if (pressed && e.pointerId == pointerId) {
    MoveTo(e.position);
  }
}

void TouchJoystick::OnPointerUp(const engine::PointerEvent& e) {
  if (pressed && e.pointerId == pointerId) {
    Release();
  }
}

void TouchJoystick::OnEndDrag(const engine::PointerEvent& e) {
  // If the pointer-up has already let the stick go, pressed is false and this does nothing, so the
  // two events may come in either order.
  OnPointerUp(e);
}

void TouchJoystick::MoveTo(glm::vec2 position) {
  const float range = std::max(movementRange, 1e-3f);
  glm::vec2 offset = position - centre;
  // Unused axes are zeroed before the length is taken, so straying along them doesn't shorten the
  // other: with only horizontal in use and a range of 100, an offset of (100, 100) still gives 1,
  // not 0.71.
  if (!useHorizontal) {
    offset.x = 0.0f;
  }
  if (!useVertical) {
    offset.y = 0.0f;
  }
  const float length = glm::length(offset);
  // Scaling both parts keeps the direction: with a range of 100, an offset of (300, 400) has
  // length 500 and becomes (60, 80), which Value() reports as (0.6, 0.8).
  if (length > range) {
    offset *= range / length;
  }
  knob = offset;
  Push(Value());
}

void TouchJoystick::Release() {
  // OnDisable also comes here, and with no finger down it must not write zeros to the axes.
  if (!pressed) {
    return;
  }
  pressed = false;
  knob = glm::vec2(0.0f);
  Push(glm::vec2(0.0f));
}

void TouchJoystick::Push(glm::vec2 value) const {
  TouchInput& layer = TouchInput::Current();
  if (useHorizontal) {
    layer.SetAxis(horizontalAxis, value.x);
  }
  if (useVertical) {
    layer.SetAxis(verticalAxis, value.y);
  }
}

} // namespace touch
