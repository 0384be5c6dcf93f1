/*
 * Works out a UI object's pixel rectangle from its anchors, pivot, offset, size and transform.
 * AnchorMin, AnchorMax and Pivot resolve the preset whenever they are read, so Place and Size need
 * not know whether the values come from a preset or from the fields. The setters for single values
 * go through MakeCustom, which copies the preset into the fields first.
 */
#include "platform/engine/ui/UiRect.h"

#include "platform/engine/TypeDescription.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/NamedValue.h"

#include <utility>

namespace engine {
namespace {

// Scene data spells the presets this way, so renaming one breaks the scenes that use it.
const std::pair<AnchorPreset, std::string_view> kPresetNames[] = {
    {AnchorPreset::Custom, "custom"},
    {AnchorPreset::TopLeft, "top-left"},
    {AnchorPreset::Top, "top"},
    {AnchorPreset::TopRight, "top-right"},
    {AnchorPreset::Left, "left"},
    {AnchorPreset::Center, "center"},
    {AnchorPreset::Right, "right"},
    {AnchorPreset::BottomLeft, "bottom-left"},
    {AnchorPreset::Bottom, "bottom"},
    {AnchorPreset::BottomRight, "bottom-right"},
    {AnchorPreset::Stretch, "stretch"},
    {AnchorPreset::StretchTop, "stretch-top"},
    {AnchorPreset::StretchMiddle, "stretch-middle"},
    {AnchorPreset::StretchBottom, "stretch-bottom"},
    {AnchorPreset::StretchLeft, "stretch-left"},
    {AnchorPreset::StretchCenter, "stretch-center"},
    {AnchorPreset::StretchRight, "stretch-right"},
};

struct Anchoring {
  glm::vec2 min, max, pivot;
};

// y = 1 is the top. Where both anchors meet in a point, the pivot is that same point, so with no
// offset a top-left rect has its top-left corner on the parent's. The stretch presets run from 0
// to 1 on the axis they fill, with the pivot halfway along it.
Anchoring Of(AnchorPreset preset) {
  switch (preset) {
  case AnchorPreset::Custom:
  case AnchorPreset::Center:
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  case AnchorPreset::TopLeft:
    return {{0, 1}, {0, 1}, {0, 1}};
  case AnchorPreset::Top:
    return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
  case AnchorPreset::TopRight:
    return {{1, 1}, {1, 1}, {1, 1}};
  case AnchorPreset::Left:
    return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
  case AnchorPreset::Right:
    return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
  case AnchorPreset::BottomLeft:
    return {{0, 0}, {0, 0}, {0, 0}};
  case AnchorPreset::Bottom:
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
  case AnchorPreset::BottomRight:
    return {{1, 0}, {1, 0}, {1, 0}};
  case AnchorPreset::Stretch:
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  case AnchorPreset::StretchTop:
    return {{0, 1}, {1, 1}, {0.5f, 1}};
  case AnchorPreset::StretchMiddle:
    return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
  case AnchorPreset::StretchBottom:
    return {{0, 0}, {1, 0}, {0.5f, 0}};
  case AnchorPreset::StretchLeft:
    return {{0, 0}, {0, 1}, {0, 0.5f}};
  case AnchorPreset::StretchCenter:
    return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
  case AnchorPreset::StretchRight:
    return {{1, 0}, {1, 1}, {1, 0.5f}};
  }
  // Reached only by a value outside the enum, which is then centred.
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

} // namespace

void FieldCodec<AnchorPreset>::Read(const Json& value, AnchorPreset& out, LoadContext& context) {
  ReadNamedValue(value, out, kPresetNames, context);
}

void UiRect::Describe(TypeDescription<UiRect>& d) {
  d.Field("anchor", &UiRect::anchor);
  d.Field("anchorMin", &UiRect::anchorMin);
  d.Field("anchorMax", &UiRect::anchorMax);
  d.Field("pivot", &UiRect::pivot);
  d.Field("anchoredPosition", &UiRect::anchoredPosition);
  d.Field("size", &UiRect::size);
}
REGISTER_COMPONENT(UiRect);

glm::vec2 UiRect::AnchorMin() const {
  return anchor == AnchorPreset::Custom ? anchorMin : Of(anchor).min;
}
glm::vec2 UiRect::AnchorMax() const {
  return anchor == AnchorPreset::Custom ? anchorMax : Of(anchor).max;
}
glm::vec2 UiRect::Pivot() const {
  return anchor == AnchorPreset::Custom ? pivot : Of(anchor).pivot;
}

void UiRect::SetAnchorPreset(AnchorPreset preset) {
  anchor = preset;
  // Custom has no values of its own, so the fields keep what they hold.
  if (preset != AnchorPreset::Custom) {
    const Anchoring a = Of(preset);
    anchorMin = a.min;
    anchorMax = a.max;
    pivot = a.pivot;
  }
}

void UiRect::MakeCustom() {
  if (anchor != AnchorPreset::Custom) {
    // The fields must be filled while `anchor` still names the preset. SetPivot on a top-left rect
    // thus keeps its anchors at (0, 1) and changes the pivot alone.
    SetAnchorPreset(anchor);
    anchor = AnchorPreset::Custom;
  }
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  MakeCustom();
  anchorMin = min;
  anchorMax = max;
}

void UiRect::SetPivot(glm::vec2 p) {
  MakeCustom();
  pivot = p;
}

glm::vec2 UiRect::Size() const {
  glm::vec2 s = size;
  for (int i = 0; i < 2; ++i) {
    if (std::isnan(s[i])) {
      // Decided for each axis by itself: stretch-top has anchors 0 and 1 in x but 1 and 1 in y, so
      // an unset size is 0 by 100, the full width and 100 units high.
      s[i] = AnchorMin()[i] == AnchorMax()[i] ? 100.0f : 0.0f;
    }
  }
  return s;
}

// Example: stretch-top with size (-20, 50), no offset and scale 1, in a parent of 800 by 600 at
// (0, 0) with 2 pixels a unit. The span is (800, 0), the extent (800 - 40, 0 + 100) = (760, 100)
// and the pivot lands at (400, 600), so the corner is (400 - 380, 600 - 100) = (20, 500).
ScreenRect UiRect::Place(const ScreenRect& parent, glm::vec2& unit) const {
  const glm::vec2 aMin = AnchorMin();
  const glm::vec2 aMax = AnchorMax();
  const glm::vec2 p = Pivot();
  const glm::vec3 local = Owner().transform.LocalPosition();
  const glm::vec3 scale = Owner().transform.LocalScale();

  const glm::vec2 from{parent.x + aMin.x * parent.width, parent.y + aMin.y * parent.height};
  const glm::vec2 to{parent.x + aMax.x * parent.width, parent.y + aMax.y * parent.height};
  const glm::vec2 span = to - from;
  // The scale applies to the anchor span as well as the size, but not to the pivot's position
  // below, so the rect grows and shrinks about its pivot.
  glm::vec2 extent = (span + Size() * unit) * glm::vec2(scale.x, scale.y);
  const glm::vec2 pivotAt = from + span * p + (anchoredPosition + glm::vec2(local.x, local.y)) * unit;
  glm::vec2 corner = pivotAt - extent * p;
  // A negative scale mirrors the rect about its pivot; it still covers the same ground.
  for (int i = 0; i < 2; ++i) {
    if (extent[i] < 0.0f) {
      // A corner at 100 with extent -50 becomes a corner at 50 with extent 50.
      corner[i] += extent[i];
      extent[i] = -extent[i];
    }
  }
  // Changed last, because the size and the offset above are measured in the parent's unit.
  unit *= glm::vec2(scale.x, scale.y);
  return {corner.x, corner.y, extent.x, extent.y};
}

} // namespace engine
