#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Graphic.h"

#include <string_view>

namespace engine {

// How an image covers its rectangle: stretched whole, nine-sliced, tiled, or filled up
// to a part of it (loading bars, countdown rings).
enum class ImageType { Simple, Sliced, Tiled, Filled };
// Which way a filled image grows: across, upwards, or round its corner, its edge or its
// centre.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Scene data writes "imageType" as "simple", "sliced", "tiled" or "filled" and
// "fillMethod" as "horizontal", "vertical", "radial90", "radial180" or "radial360".
template <> struct FieldCodec<ImageType> { static void Read(const Json& value, ImageType& out, LoadContext& context); };
template <> struct FieldCodec<FillMethod> {
  static void Read(const Json& value, FillMethod& out, LoadContext& context);
};

// A UI image: a sprite (a texture; none draws a plain rectangle of the colour). A filled
// image shows `fillAmount` (0..1) of itself, starting from `fillOrigin` (for horizontal
// fills 0 is the left, 1 the right; for vertical 0 the bottom, 1 the top; for radial
// fills the corner or edge counted from the bottom, going round), clockwise or not.
class Image : public Graphic {
public:
  static void Describe(TypeDescription<Image>& d);

  Asset<Texture> sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  // Keeps the amount within 0..1.
  void SetFillAmount(float amount);
  // The amount the window draws: fillAmount within 0..1.
  float ShownFillAmount() const;
};

} // namespace engine
