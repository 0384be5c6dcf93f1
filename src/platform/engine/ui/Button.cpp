/*
 * Pointer clicks and the scene operation "Press" go through the same method, so both pass the same
 * active and interactable check before onClick runs.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/TypeDescription.h"

namespace engine {

void Button::Describe(TypeDescription<Button>& d) {
  d.Base<UiControl>();
  d.Field("onClick", &Button::onClick);
  d.Operation("Press", &Button::Press);
}
REGISTER_COMPONENT(Button);

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) {
    onClick.Invoke();
  }
}

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

} // namespace engine
