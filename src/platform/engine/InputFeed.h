#pragma once

#include "platform/engine/PointerDevice.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// One thing fed to the game's input from outside it: a finger or the mouse, a key,
// typed text (the raw input), a virtual button or axis of the touch layer. The
// recorder of a run listens to them and a replay feeds them again, in the same order.
struct InputFeed {
  enum Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, ButtonDown, ButtonUp, ButtonTap, Axis };
  Kind kind = KeyDown;
  int id = 0; // the finger
  glm::vec2 position{0.0f};
  PointerDevice device = PointerDevice::Finger;
  std::string name;   // key, text, button or axis
  float value = 0.0f; // the axis value
};

// Told of every feed while it listens (Input::Listen, touch::TouchInput::Listen).
class InputFeedListener {
public:
  virtual ~InputFeedListener() = default;
  virtual void Fed(const InputFeed& feed) = 0;
};

} // namespace engine
