#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace engine {

class Button;
class UiControl;

// Lets the keyboard and the gamepad drive the controls of the canvas it sits on (see
// UiFocus): the arrow keys, the d-pad and the left stick move the focus between them,
// Enter, Space or A press the focused one. The back key (Esc, the pad's B) presses the
// first of `backButtons` that could be tapped now. `firstSelected` takes the focus when
// the player first navigates, while it can.
//
//   { "type": "UiNavigation", "firstSelected": "/Canvas/Main/Play", "backButtons": [ "/Canvas/TopBar/Back" ] }
//
// Canvases without it (the mission's controls) ignore those keys, so that play keeps
// the arrow keys and Space to itself.
class UiNavigation : public Component {
public:
  static void Describe(TypeDescription<UiNavigation>& d);

  Ref<UiControl> firstSelected;
  std::vector<Ref<Button>> backButtons;
};

} // namespace engine
