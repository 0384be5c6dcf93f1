/*
 * Loads an image's settings from scene data and keeps its fill amount usable. The two enum fields
 * are read through name tables, and the amount is clamped both when set through the setter and
 * when read for drawing.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/NamedValue.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Names are matched exactly, case included, and a refused value leaves the field as it was. The
// error message lists the names in table order.
const std::pair<ImageType, std::string_view> kTypeNames[] = {
    {ImageType::Simple, "simple"},
    {ImageType::Sliced, "sliced"},
    {ImageType::Tiled, "tiled"},
    {ImageType::Filled, "filled"},
};

const std::pair<FillMethod, std::string_view> kFillNames[] = {
    {FillMethod::Horizontal, "horizontal"}, {FillMethod::Vertical, "vertical"},   {FillMethod::Radial90, "radial90"},
    {FillMethod::Radial180, "radial180"},   {FillMethod::Radial360, "radial360"},
};

} // namespace

void FieldCodec<ImageType>::Read(const Json& value, ImageType& out, LoadContext& context) {
  ReadNamedValue(value, out, kTypeNames, context);
}

void FieldCodec<FillMethod>::Read(const Json& value, FillMethod& out, LoadContext& context) {
  ReadNamedValue(value, out, kFillNames, context);
}

void Image::Describe(TypeDescription<Image>& d) {
  d.Base<Graphic>();
  d.Field("sprite", &Image::sprite);
  d.Field("imageType", &Image::imageType);
  d.Field("fillMethod", &Image::fillMethod);
  d.Field("fillOrigin", &Image::fillOrigin);
  d.Field("fillClockwise", &Image::fillClockwise);
  d.Field("fillAmount", &Image::fillAmount);
  d.Field("preserveAspect", &Image::preserveAspect);
  d.Operation("SetFillAmount", &Image::SetFillAmount);
}
REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// The field is public and also bound directly to scene data, so it can bypass the setter. A stored
// 1.5 is shown as 1 while the field keeps 1.5.
float Image::ShownFillAmount() const {
  return std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace engine
