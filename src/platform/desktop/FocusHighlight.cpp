/*
 * Draws a pulsing frame round the rectangle UiFocus reports, or nothing when there is none.
 */
#include "platform/desktop/FocusHighlight.h"

#include "platform/engine/Time.h"
#include "platform/engine/ui/UiFocus.h"

#include <cmath>
#include <imgui.h>

namespace desktop {

void FocusHighlight::Draw(ImDrawList& list, float screenHeight) {
  const auto rect = engine::UiFocus::Current().Highlight();
  if (!rect) {
    return;
  }
  // The screen counts y upwards, the draw list downwards.
  const float pad = 4.0f;
  // The rectangle's upper edge becomes the smaller y: with a height of 720 and YMax() 150, min.y
  // is 720 - 150 - 4 = 566.
  const ImVec2 min(rect->x - pad, screenHeight - rect->YMax() - pad);
  const ImVec2 max(rect->XMax() + pad, screenHeight - rect->y + pad);
  const float breath = 0.5f + 0.5f * static_cast<float>(std::sin(engine::Time::RealTime() * 5.0));
  const float rounding = std::min(12.0f, (max.y - min.y) * 0.25f);
  // The dark, wider outline goes first so that the bright one lies on top.
  list.AddRect(ImVec2(min.x - 2.0f, min.y - 2.0f), ImVec2(max.x + 2.0f, max.y + 2.0f), IM_COL32(0, 0, 0, 140),
               rounding + 2.0f, 0, 3.0f);
  list.AddRect(min, max, IM_COL32(255, 236, 170, static_cast<int>(190 + 65 * breath)), rounding, 0, 3.0f);
}

} // namespace desktop
