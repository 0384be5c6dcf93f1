#pragma once

#include <glm/glm.hpp>

namespace engine {

// An upright rectangle on the screen, in pixels from the bottom-left corner (the same
// frame as finger positions).
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The left and bottom edges belong to the rectangle, the right and top edges do not,
  // so two controls side by side never both hold a point.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
  bool operator==(const ScreenRect&) const = default;
};

} // namespace engine
