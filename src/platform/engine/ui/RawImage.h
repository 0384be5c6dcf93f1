#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Graphic.h"

#include <glm/glm.hpp>

namespace engine {

// A UI picture of a whole texture (icons, portraits, video frames): the part of the
// texture in `uvRect` (x, y, width, height as fractions of it) stretched over the
// rectangle. Without a texture it draws a plain rectangle of the colour.
class RawImage : public Graphic {
public:
  static void Describe(TypeDescription<RawImage>& d);

  Asset<Texture> texture;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
