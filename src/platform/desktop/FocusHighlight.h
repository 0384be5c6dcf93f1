#pragma once

struct ImDrawList;

namespace desktop {

// Draws the keyboard and gamepad focus (engine::UiFocus) over the UI: a bright frame
// round the focused control, breathing slowly so that it catches the eye.
class FocusHighlight {
public:
  static void Draw(ImDrawList& list, float screenHeight);
};

} // namespace desktop
