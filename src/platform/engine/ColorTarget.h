#pragma once

#include "platform/engine/Color.h"

namespace engine {

// Something with a colour that fades and tints: UI images and texts, renderers'
// materials. Colour and fade tweens work on whatever component of their object
// implements it.
class ColorTarget {
public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

} // namespace engine
