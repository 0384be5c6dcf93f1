#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ui/PointerHandler.h"

#include <string>

namespace touch {

// An on-screen button that holds a virtual button of the touch layer while a finger
// is on it: down when the finger comes down, up when it lifts (wherever it lifts) or
// when the control goes away.
class TouchButton : public engine::Component, public engine::PointerHandler {
public:
  static void Describe(engine::TypeDescription<TouchButton>& d);

  std::string buttonName; // authored: the virtual button it holds, e.g. "RT"

  bool IsPressed() const { return pressed; }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Release();

  bool pressed = false;
  int pointerId = 0;
  std::string heldName; // the name pressed, in case the field changes while held
};

} // namespace touch
