#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {

// Where a text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Scene data writes "top-left", "top", "top-right", "left", "center", "right",
// "bottom-left", "bottom", "bottom-right".
template <> struct FieldCodec<TextAlignment> {
  static void Read(const Json& value, TextAlignment& out, LoadContext& context);
};

// A UI text label: the text (UTF-8, line breaks kept), its size in canvas units, colour
// and alignment. The window wraps it at the rectangle's width. A label lets presses pass
// through unless it is set to accept hits.
//
// So that a label reads over a bright or busy world (sand in the sun, the sky), it may
// carry an outline `outline` canvas units wide in `outlineColor`, and a drop shadow
// offset by `shadowOffset` canvas units (x right, y down) in `shadowColor`; a width or
// offset of 0 draws none. Both fade with the label's own alpha.
class Text : public Graphic {
public:
  static void Describe(TypeDescription<Text>& d);
  Text() { acceptsHits = false; }

  std::string text;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool bold = false;
  float outline = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
  glm::vec2 shadowOffset{0.0f, 0.0f};
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.6f};

  bool HasOutline() const { return outline > 0.0f && outlineColor.a > 0.0f; }
  bool HasShadow() const { return (shadowOffset.x != 0.0f || shadowOffset.y != 0.0f) && shadowColor.a > 0.0f; }

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
