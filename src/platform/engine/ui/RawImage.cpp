/*
 * Adds the texture and its uvRect to the scene data fields inherited from Graphic.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/engine/TypeDescription.h"

namespace engine {

void RawImage::Describe(TypeDescription<RawImage>& d) {
  d.Base<Graphic>();
  d.Field("texture", &RawImage::texture);
  d.Field("uvRect", &RawImage::uvRect);
}
REGISTER_COMPONENT(RawImage);

} // namespace engine
