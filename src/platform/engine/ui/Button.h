#pragma once

#include "platform/engine/SceneEvent.h"
#include "platform/engine/ui/UiControl.h"

namespace engine {

// A push button: a finger that comes down on it and lifts over it again clicks it,
// which runs the calls bound to `onClick` in scene data and then the listeners added by
// code. A button that is not interactable does not click.
class Button : public UiControl {
public:
  static void Describe(TypeDescription<Button>& d);

  SceneEvent onClick;

  // Clicks it as a finger would (nothing when it is not interactable or not active).
  void Press();

  void OnPointerClick(const PointerEvent& event) override;
};

} // namespace engine
