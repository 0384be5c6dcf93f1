#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ui/ScreenRect.h"

#include <glm/glm.hpp>
#include <limits>

namespace engine {

// Where a rect hangs in its parent: a preset of anchors and pivot, or "custom" for the
// anchorMin, anchorMax and pivot fields.
enum class AnchorPreset {
  Custom,
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  Stretch,       // fills the parent
  StretchTop,    // full width, along the top edge
  StretchMiddle, // full width, across the middle
  StretchBottom, // full width, along the bottom edge
  StretchLeft,   // full height, along the left edge
  StretchCenter, // full height, down the middle
  StretchRight,  // full height, along the right edge
};

// Scene data names the presets: "custom", "top-left", "top", "top-right", "left",
// "center", "right", "bottom-left", "bottom", "bottom-right", "stretch", "stretch-top",
// "stretch-middle", "stretch-bottom", "stretch-left", "stretch-center", "stretch-right".
template <> struct FieldCodec<AnchorPreset> {
  static void Read(const Json& value, AnchorPreset& out, LoadContext& context);
};

// The layout of a UI object inside its parent's rectangle.
//
// The anchors are fractions of the parent (0,0 its bottom-left corner, 1,1 its top-right
// corner). With both anchors at one point, `size` is the size of the rect in canvas units;
// with anchors apart, the rect spans the anchors and `size` is added to that span (0 fills
// it, -20 leaves 10 units free on each side). The pivot is the point of the rect (0..1
// across it) that sits at the anchor point plus `anchoredPosition`, and about which it
// scales. The object's transform adds its local x and y to `anchoredPosition` and its
// local x and y scale to the size, for tweens that move and scale UI like any object;
// children scale with it.
//
// A preset other than "custom" in `anchor` decides the anchors and the pivot; the
// anchorMin, anchorMax and pivot fields count only with "custom".
class UiRect : public Component {
public:
  static void Describe(TypeDescription<UiRect>& d);

  AnchorPreset anchor = AnchorPreset::Custom;
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  // Not set (NaN) on an axis: 100 units when the anchors meet on it, 0 (fill the span)
  // when they are apart.
  glm::vec2 size{std::numeric_limits<float>::quiet_NaN()};
  // The size in effect on each axis.
  glm::vec2 Size() const;

  // The anchors and pivot in effect (the preset's, or the fields').
  glm::vec2 AnchorMin() const;
  glm::vec2 AnchorMax() const;
  glm::vec2 Pivot() const;

  // Takes on a preset's anchors and pivot.
  void SetAnchorPreset(AnchorPreset preset);
  // Anchors of its own: the preset in effect turns into custom values first.
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 p);

  // The rectangle in pixels, given the parent's rectangle and the pixels per canvas
  // unit there; `unit` receives the pixels per unit for the children.
  ScreenRect Place(const ScreenRect& parent, glm::vec2& unit) const;

private:
  void MakeCustom();
};

} // namespace engine
