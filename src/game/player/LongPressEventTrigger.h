#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/SceneEvent.h"
#include "platform/engine/ui/PointerHandler.h"

namespace game {

// Gives a button a short press and a long press: holding it for `holdTime` game seconds
// raises `onLongPress` (and the release then raises nothing); letting go sooner raises
// `onClick`. Sliding the finger off the button calls the long press off, and the
// release still counts as a short press.
class LongPressEventTrigger : public engine::Component, public engine::PointerHandler {
public:
  static void Describe(engine::TypeDescription<LongPressEventTrigger>& d);

  float holdTime = 1.0f;
  bool held = false;
  engine::SceneEvent onClick;
  engine::SceneEvent onLongPress;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

private:
  void OnLongPress();
};

} // namespace game
