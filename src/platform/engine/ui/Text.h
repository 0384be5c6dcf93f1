#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/ui/Graphic.h"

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
class Text : public Graphic {
public:
  static void Describe(TypeDescription<Text>& d);
  Text() { acceptsHits = false; }

  std::string text;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool bold = false;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
