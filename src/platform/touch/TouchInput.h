#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Input.h"
#include "platform/touch/ActionBindings.h"
#include "platform/touch/KeyBindings.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace touch {

// The touch-control layer the gameplay reads instead of hardware: virtual buttons
// ("RT") pressed by on-screen buttons and by code, the raw "Horizontal" and
// "Vertical" axes pushed by the on-screen joystick or by keys, key queries by name
// and by character code, the fingers on the screen and the back key.
//
// Virtual buttons change at the start of a frame, like the engine's raw input: a
// press or release asked for during frame N (by a control, by code or by a script)
// is seen from frame N+1 on, by everything in that frame alike. GetButtonDown and
// GetButtonUp are true for exactly that one frame; a press and its release asked for
// together are seen on two frames, so no press is lost. TapButton is the one way to
// press and release in a single frame: Down and Up are both true for that frame and
// the button is never held, so nothing that acts while it is held (a gun's trigger)
// sees it.
// Axes are plain values: a value set now reads back at once.
class TouchInput : public engine::FrameSystem {
public:
  TouchInput();
  static TouchInput& Current();

  // Virtual buttons. A button is made the first time anything names it.
  void SetButtonDown(std::string_view name);
  void SetButtonUp(std::string_view name);
  void TapButton(std::string_view name);
  // Tells `listener` of every button request and axis push from now on (a run's
  // recorder); nullptr stops.
  void Listen(engine::InputFeedListener* listener) { this->listener = listener; }
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // Makes a button known without pressing it (controls do this when they appear).
  void RegisterButton(std::string_view name);
  bool HasButton(std::string_view name) const;

  // Virtual axes, -1..1. SetAxis is what a control or code pushes (clamped; 0 lets
  // go); held keys bound to the axis add to it, and the sum is clamped again.
  void SetAxis(std::string_view name, float value);
  float GetAxisRaw(std::string_view name) const;
  void RegisterAxis(std::string_view name);
  bool HasAxis(std::string_view name) const;

  // Keys by the layer's names ("A", "Escape", "LeftShift") or the raw input's
  // ("a", "Left Shift"), and by character code (97 is "A").
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool GetKey(int code) const;
  bool GetKeyDown(int code) const;
  bool GetKeyUp(int code) const;
  // The back key (Escape on a keyboard) is held down this frame.
  bool IsBackKeyHeld() const;

  // The fingers on the screen this frame, with position and phase.
  const std::vector<engine::Touch>& Touches() const;
  int TouchCount() const;
  // The finger at `index` of Touches(); raises std::out_of_range beyond the list.
  const engine::Touch& GetTouch(int index) const;

  const KeyBindings& Bindings() const { return bindings; }
  void SetBindings(KeyBindings table);
  // The player's controls (the settings page sets them, the window's gamepad reads
  // them); setting them sets the key table to their keyboard part.
  const ActionBindings& Actions() const { return actions; }
  void SetActions(ActionBindings table);

  void OnInput() override;

private:
  struct Button {
    bool set = false;     // pressed by a control or code
    bool changed = false; // `set` changed in this frame's batch
    bool held = false;
    bool down = false;
    bool up = false;
    bool tapped = false; // a tap is due in this frame's batch
  };
  struct Axis {
    float set = 0.0f;
    float keys = 0.0f;
  };
  struct Request {
    std::string button;
    bool press;
    bool tap = false;
  };

  Button& ButtonNamed(std::string_view name);
  const Button* FindButton(std::string_view name) const;
  bool Apply(const Request& request);
  const engine::Input& RawInput() const;
  void Tell(engine::InputFeed::Kind kind, std::string_view name, float value = 0.0f);

  KeyBindings bindings;
  ActionBindings actions;
  std::map<std::string, Button, std::less<>> buttons;
  std::map<std::string, Axis, std::less<>> axes;
  std::vector<Request> requests;
  engine::InputFeedListener* listener = nullptr;
};

} // namespace touch
