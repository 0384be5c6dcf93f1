#pragma once

#include "platform/engine/Describe.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A colour with alpha, each part 0..1. Scene data writes [r, g, b], [r, g, b, a] or
// "#rrggbb" / "#rrggbbaa".
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color Lerp(const Color& from, const Color& to, float t);
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

template <> struct FieldCodec<Color> { static void Read(const Json& value, Color& out, LoadContext& context); };

} // namespace engine
