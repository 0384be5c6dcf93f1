/*
 * Works out the canvas scale and area from the screen size afresh on each call, with nothing
 * cached.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/Screen.h"
#include "platform/engine/TypeDescription.h"

#include <cmath>

namespace engine {

void Canvas::Describe(TypeDescription<Canvas>& d) {
  d.Field("referenceResolution", &Canvas::referenceResolution);
  d.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  d.Field("scaleWithScreen", &Canvas::scaleWithScreen);
  d.Field("scaleFactor", &Canvas::scaleFactor);
  d.Field("sortOrder", &Canvas::sortOrder);
}
REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFactor() const {
  if (!scaleWithScreen) {
    return scaleFactor;
  }
  // A reference side of zero or less has no usable ratio or logarithm.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  // A 2560x720 screen against 1280x720 gives logarithms 1 and 0; matching at 0.5 yields 2^0.5,
  // about 1.41 pixels per unit.
  const float byWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
  return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

ScreenRect Canvas::Area() const {
  return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

} // namespace engine
