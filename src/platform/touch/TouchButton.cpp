/*
 * Turns a finger on a control into a press and a release of a virtual button in TouchInput. The
 * finger that starts a press owns it until it lifts or the control is disabled.
 */
#include "platform/touch/TouchButton.h"

#include "platform/engine/TypeDescription.h"
#include "platform/touch/TouchInput.h"

namespace touch {

void TouchButton::Describe(engine::TypeDescription<TouchButton>& d) {
  d.Field("buttonName", &TouchButton::buttonName);
}
REGISTER_COMPONENT(TouchButton);

void TouchButton::OnEnable() {
  if (!buttonName.empty()) {
    TouchInput::Current().RegisterButton(buttonName);
  }
}

void TouchButton::OnDisable() {
  Release();
}

void TouchButton::OnPointerDown(const engine::PointerEvent& e) {
  if (pressed || buttonName.empty()) {
    return; // a second finger on a held button changes nothing
  }
  pressed = true;
  pointerId = e.pointerId;
  heldName = buttonName;
  TouchInput::Current().SetButtonDown(heldName);
}

void TouchButton::OnPointerUp(const engine::PointerEvent& e) {
  // Another finger lifting must not end the press.
  if (pressed && e.pointerId == pointerId) {
    Release();
  }
}

void TouchButton::Release() {
  // OnDisable calls this whether or not a finger is down.
  if (!pressed) {
    return;
  }
  pressed = false;
  TouchInput::Current().SetButtonUp(heldName);
}

} // namespace touch
