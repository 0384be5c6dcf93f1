#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandler.h"

namespace engine {

// What the built-in controls (buttons, sliders, input fields) share: they can be made
// non-interactable, they catch presses on their rectangle even without a graphic, and they
// tint their graphic (the one on their object unless `targetGraphic` names another) with
// the normal, pressed or disabled colour. A control that is not interactable still covers
// what lies below it, but does nothing.
class UiControl : public Component, public PointerHandler {
public:
  static void Describe(TypeDescription<UiControl>& d);

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on);
  // A finger is down on it (and it is interactable).
  bool IsPressed() const { return pressed && interactable; }
  // The tint its state calls for now.
  Color CurrentTint() const;

  // Derived controls call these first when they override them.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

protected:
  void OnLateUpdate() override;
  void OnDisable() override;

private:
  Graphic* Target() const;
  void ApplyTint(const Color& tint) const;

  bool pressed = false;
};

} // namespace engine
