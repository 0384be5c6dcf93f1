#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Color.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Texture.h"

namespace engine {

// A stretch of frames of a video clip that show one picture: a plain colour, or an
// image of the content when one is named.
//   { "count": 25, "color": "#000000" }   { "count": 50, "image": "textures/title.png" }
struct VideoFrameRun {
  int count = 1;
  Color color = Color::Black();
  Asset<Texture> image;

  static void Describe(StructDescription<VideoFrameRun>& d);
};

} // namespace engine
