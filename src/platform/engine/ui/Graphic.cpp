/*
 * Multiplies colour and tint channel by channel, alpha included, leaving both stored values as
 * they are.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/TypeDescription.h"

namespace engine {

void Graphic::Describe(TypeDescription<Graphic>& d) {
  d.Field("color", &Graphic::color);
  d.Field("acceptsHits", &Graphic::acceptsHits);
}

Color Graphic::DrawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

} // namespace engine
