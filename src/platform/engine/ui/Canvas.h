#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ui/ScreenRect.h"

#include <glm/glm.hpp>

namespace engine {

// The root of a screen of UI: it covers the whole screen, and the sizes and positions
// below it are written in canvas units, which it scales to the screen. With
// scaleWithScreen a unit is one pixel at the reference resolution; on another screen the
// scale follows the width (matchWidthOrHeight 0), the height (1) or a blend between the
// two, taken on a logarithmic scale so that a screen twice as wide and half as high
// keeps the scale at 1 when matching halfway. Without it, `scaleFactor` pixels make a
// unit whatever the screen.
//
// Canvases draw in the order of `sortOrder` (higher on top), those with the same order
// in hierarchy order. A canvas inside another is laid out and drawn as part of it.
class Canvas : public Component {
public:
  static void Describe(TypeDescription<Canvas>& d);

  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreen = true;
  float scaleFactor = 1.0f;
  int sortOrder = 0;

  // Pixels per canvas unit on the current screen.
  float ScaleFactor() const;
  // The area the canvas covers: the whole screen.
  ScreenRect Area() const;
};

} // namespace engine
