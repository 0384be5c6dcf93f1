#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/InputFeed.h"
#include "platform/engine/PointerDevice.h"

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen (the mouse counts as finger 0). Positions are in pixels
// from the bottom-left corner of the screen.
struct Touch {
  int id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f}; // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
  PointerDevice device = PointerDevice::Finger; // as it was pressed
};

// The raw input of the current frame. The window and the automation scripts feed
// events at any time; they take effect together at the start of the next frame
// (stage 1), so everything in a frame sees the same input. Keys are named: "Escape"
// (the back key), "a", "Space", "Left Shift", ...
class Input : public FrameSystem {
public:
  static Input& Current();

  // Feeding.
  void PressPointer(int id, glm::vec2 position, PointerDevice device = PointerDevice::Finger);
  void MovePointer(int id, glm::vec2 position);
  void ReleasePointer(int id, glm::vec2 position);
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  void TypeText(std::string_view text);
  // Tells `listener` of every feed from now on (a run's recorder); nullptr stops.
  void Listen(InputFeedListener* listener) { this->listener = listener; }

  // Reading, during the frame.
  const std::vector<Touch>& Touches() const { return touches; }
  const Touch* FindTouch(int id) const;
  bool GetKey(std::string_view key) const { return held.count(std::string(key)) != 0; }
  bool GetKeyDown(std::string_view key) const { return down.count(std::string(key)) != 0; }
  bool GetKeyUp(std::string_view key) const { return up.count(std::string(key)) != 0; }
  // Text typed this frame (for the focused input field).
  const std::string& TypedText() const { return typed; }

  // Key capture (the settings page waiting for the key to bind): from the next frame
  // on, keys pressed are not seen as pressed by anything, nor their releases; the first
  // frame that has any such press keeps their names, in order, for TakeCaptured and
  // ends the capture.
  void CaptureKeys();
  void StopCapture() { capturing = false; }
  bool Capturing() const { return capturing; }
  // The keys of the frame that ended the capture, once; empty otherwise.
  std::vector<std::string> TakeCaptured();

  void OnInput() override;

private:
  struct Event {
    enum Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text } kind;
    int id = 0;
    glm::vec2 position{0.0f};
    std::string text;
    PointerDevice device = PointerDevice::Finger;
  };
  bool Apply(const Event& e);
  void Queue(Event e);
  InputFeedListener* listener = nullptr;
  std::vector<Event> queue;
  std::vector<Touch> touches;
  std::set<std::string> held, down, up;
  std::string typed;
  bool capturing = false;
  std::vector<std::string> captured;
  // Captured keys still down: their releases are not seen either.
  std::set<std::string> swallowed;
};

} // namespace engine
