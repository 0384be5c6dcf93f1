/*
 * Describes a label's scene data: its text, size, alignment, weight, outline and shadow, on top of
 * the fields of Graphic. Alignment is read by name through a table, and "SetText" is offered as an
 * operation that bound calls can use.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/NamedValue.h"

#include <utility>

namespace engine {
namespace {

// A new alignment needs an entry here, or scene data cannot name it.
const std::pair<TextAlignment, std::string_view> kAlignmentNames[] = {
    {TextAlignment::TopLeft, "top-left"},
    {TextAlignment::Top, "top"},
    {TextAlignment::TopRight, "top-right"},
    {TextAlignment::Left, "left"},
    {TextAlignment::Center, "center"},
    {TextAlignment::Right, "right"},
    {TextAlignment::BottomLeft, "bottom-left"},
    {TextAlignment::Bottom, "bottom"},
    {TextAlignment::BottomRight, "bottom-right"},
};

} // namespace

void FieldCodec<TextAlignment>::Read(const Json& value, TextAlignment& out, LoadContext& context) {
  ReadNamedValue(value, out, kAlignmentNames, context);
}

void Text::Describe(TypeDescription<Text>& d) {
  d.Base<Graphic>();
  d.Field("text", &Text::text);
  // The ranges belong to the field descriptions; code that assigns these public members directly
  // is not held to them.
  d.Field("fontSize", &Text::fontSize, FieldRange::Above(0));
  d.Field("alignment", &Text::alignment);
  d.Field("bold", &Text::bold);
  d.Field("outline", &Text::outline, FieldRange::Between(0, 16));
  d.Field("outlineColor", &Text::outlineColor);
  d.Field("shadowOffset", &Text::shadowOffset, FieldRange::Between(-16, 16));
  d.Field("shadowColor", &Text::shadowColor);
  d.Operation("SetText", &Text::SetText);
}
REGISTER_COMPONENT(Text);

} // namespace engine
