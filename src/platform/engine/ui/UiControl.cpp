/*
 * Keeps a control's graphic tinted to match its state: pointer events and SetInteractable change
 * the flags, CurrentTint picks the colour from them and ApplyTint writes it to the target graphic.
 * OnLateUpdate writes it again, so a tint that other code sets on that graphic does not last.
 */
#include "platform/engine/ui/UiControl.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"

namespace engine {

void UiControl::Describe(TypeDescription<UiControl>& d) {
  d.Field("interactable", &UiControl::interactable);
  d.Field("targetGraphic", &UiControl::targetGraphic);
  d.Field("normalColor", &UiControl::normalColor);
  d.Field("pressedColor", &UiControl::pressedColor);
  d.Field("disabledColor", &UiControl::disabledColor);
  d.Operation("SetInteractable", &UiControl::SetInteractable);
}

void UiControl::SetInteractable(bool on) {
  interactable = on;
  if (!on) {
    pressed = false;
  }
  ApplyTint(CurrentTint());
}

Color UiControl::CurrentTint() const {
  if (!interactable) {
    return disabledColor;
  }
  return pressed ? pressedColor : normalColor;
}

void UiControl::OnPointerDown(const PointerEvent&) {
  pressed = interactable;
  ApplyTint(CurrentTint());
}

void UiControl::OnPointerUp(const PointerEvent&) {
  pressed = false;
  ApplyTint(CurrentTint());
}

void UiControl::OnLateUpdate() {
  // Game code flips `interactable` directly; the tint catches up once a frame.
  ApplyTint(CurrentTint());
}

void UiControl::OnDisable() {
  // UiSystem passes over disabled components when it delivers events, so the OnPointerUp of a
  // finger still down would not arrive to clear this.
  pressed = false;
  ApplyTint(Color::White());
}

Graphic* UiControl::Target() const {
  if (Graphic* g = targetGraphic.Get()) {
    return g;
  }
  return Owner().GetComponent<Graphic>();
}

void UiControl::ApplyTint(const Color& tint) const {
  if (Graphic* g = Target()) {
    g->tint = tint;
  }
}

} // namespace engine
