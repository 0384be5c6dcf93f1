#pragma once

#include "platform/engine/PointerDevice.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

// A finger (or the mouse) acting on a UI control. Positions are screen pixels from
// the bottom-left corner.
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.0f};      // where the finger is now
  glm::vec2 pressPosition{0.0f}; // where it came down
  glm::vec2 delta{0.0f};         // movement since the last event, in pixels
  GameObject* pressed = nullptr; // the control it came down on, if any
  PointerDevice device = PointerDevice::Finger;
};

// Components that react to fingers on their control implement this besides
// Component. The UI delivers each event to the first handlers found on the control
// that was hit, or on its nearest parent that has any.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the control it came down on.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

} // namespace engine
