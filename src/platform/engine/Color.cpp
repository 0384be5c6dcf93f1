/*
 * Blends colours and reads them from scene JSON. The reader takes a hex string or a list of three
 * or four numbers, reports other shapes through the load context and assigns the result as its
 * last step. Alpha is 1 when left out.
 */
#include "platform/engine/Color.h"

#include "platform/engine/TypeDescription.h"

#include <cctype>

namespace engine {

// t is not clamped, so values outside 0..1 overshoot: from 0.2 to 0.6, t = 1.5 gives 0.8.
Color Color::Lerp(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

void FieldCodec<Color>::Read(const Json& value, Color& out, LoadContext& context) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) {
      context.Fail("should be a colour: \"#rrggbb\", \"#rrggbbaa\" or a list of 3 or 4 numbers");
    }
    // Two hex digits make one part: in "#ff8000", part(3) reads "80", which is 128 / 255, about
    // 0.502.
    auto part = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    out = Color(part(1), part(3), part(5), text.size() == 9 ? part(7) : 1.0f);
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    context.Fail("should be a colour: \"#rrggbb\", \"#rrggbbaa\" or a list of 3 or 4 numbers");
  }
  float parts[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) {
      context.Fail("should be a colour: \"#rrggbb\", \"#rrggbbaa\" or a list of 3 or 4 numbers");
    }
    parts[i] = value[i].get<float>();
  }
  out = Color(parts[0], parts[1], parts[2], parts[3]);
}

} // namespace engine
