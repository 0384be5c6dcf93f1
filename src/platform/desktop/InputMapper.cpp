/*
 * Feeds SDL window events into the engine's input and the touch layer. Handle sorts an event by
 * type: pointer events go straight on as presses, moves and releases, while keys, pad buttons and
 * triggers are reduced to names and go through Key or PadButton, which press the name itself and
 * then look up the player's bindings. Bound targets pass through Hold, whose counts let several
 * controls share one target, so a press and its release must take the same path. A screenshot is
 * left as a flag for TakeScreenshotRequest to collect.
 */
#include "platform/desktop/InputMapper.h"

#include "platform/engine/Input.h"
#include "platform/touch/TouchInput.h"

#include <SDL.h>
#include <cctype>
#include <cmath>
#include <utility>

namespace desktop {
namespace {

// The game's name for a key: SDL's name, letters in lower case.
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // A one-byte name is a single character, so "A" becomes "a" while "Left Shift" keeps its
  // capitals. The cast to unsigned char is needed because std::tolower is undefined for negative
  // values.
  if (name.size() == 1) {
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  return name;
}

// A trigger pulled past this presses its button; let back under the other it lets go.
constexpr float kTriggerPressed = 0.5f;
constexpr float kTriggerReleased = 0.3f;

// Returns null for the left button, which Handle treats as a pointer, and for unknown buttons;
// callers skip those.
const char* MouseButtonName(int button) {
  switch (button) {
  case SDL_BUTTON_RIGHT:
    return "Mouse Right";
  case SDL_BUTTON_MIDDLE:
    return "Mouse Middle";
  case SDL_BUTTON_X1:
    return "Mouse X1";
  case SDL_BUTTON_X2:
    return "Mouse X2";
  default:
    return nullptr;
  }
}

using Device = touch::ActionBindings::Device;
using Does = touch::ActionBindings::Does;

} // namespace

InputMapper::InputMapper() = default;

// Reading clears the flag, so several presses between two calls give one screenshot.
bool InputMapper::TakeScreenshotRequest() {
  return std::exchange(screenshotRequested, false);
}

// Sends on the first press and the last release of a target. With two controls bound to one target
// the count runs 1 (press sent), 2, 1, 0 (release sent), so letting go of one control does not cut
// off the other.
void InputMapper::Hold(const std::string& target, bool button, bool down) {
  // The prefix keeps a key and a virtual button of the same name in separate counts; a new target
  // starts at 0.
  int& count = holding[(button ? "button:" : "key:") + target];
  // Without this check the count would fall to -1, and the next real press would bring it to 0 and
  // be swallowed.
  if (!down && count == 0) {
    return; // pressed while a capture took the keys, or never
  }
  count += down ? 1 : -1;
  if (count != (down ? 1 : 0)) {
    return; // another key or button holds it too
  }
  if (button) {
    auto& touch = touch::TouchInput::Current();
    down ? touch.SetButtonDown(target) : touch.SetButtonUp(target);
  } else {
    auto& input = engine::Input::Current();
    down ? input.PressKey(target) : input.ReleaseKey(target);
  }
}

// Mouse buttons other than the left arrive here too, so their bindings are looked up under
// Device::Keyboard.
void InputMapper::Key(const std::string& name, bool down) {
  auto& input = engine::Input::Current();
  down ? input.PressKey(name) : input.ReleaseKey(name);
  const bool capturing = input.Capturing();
  for (const auto* action : touch::TouchInput::Current().Actions().ActionsOf(Device::Keyboard, name)) {
    // A key bound to itself was already pressed above. During a capture new presses are held back
    // but releases go through, so a target held since before the capture is still let go.
    if (action->does == Does::Key && action->target != name && !(down && capturing)) {
      Hold(action->target, false, down);
    } else if (action->does == Does::Window && down && !capturing) {
      screenshotRequested = true;
    }
  }
}

void InputMapper::PadButton(const std::string& name, bool down) {
  auto& input = engine::Input::Current();
  // Every button also under a name of its own, for the menus' focus ("Pad a").
  const std::string own = "Pad " + name;
  // Sent before the capture check, so the "Pad" name is pressed even while the bindings are held
  // back.
  down ? input.PressKey(own) : input.ReleaseKey(own);
  const bool capturing = input.Capturing();
  // Stops presses alone: a release goes on to Hold, which frees a target held from before the
  // capture and ignores one it has not counted.
  if (down && capturing) {
    return; // the settings page takes the button
  }
  for (const auto* action : touch::TouchInput::Current().Actions().ActionsOf(Device::Pad, name)) {
    if (action->does == Does::Button || action->does == Does::Key) {
      Hold(action->target, action->does == Does::Button, down);
    } else if (action->does == Does::Window && down) {
      screenshotRequested = true;
    }
  }
}

void InputMapper::PadTrigger(const std::string& name, float value) {
  bool& pulled = triggers[name];
  // Two thresholds keep a trigger resting near one value from flickering. Rising through 0.4 does
  // nothing, 0.6 presses, falling back to 0.4 still holds, and 0.25 lets go.
  const bool now = value > kTriggerPressed || (pulled && value > kTriggerReleased);
  if (now != pulled) {
    pulled = now;
    PadButton(name, now);
  }
}

// The stick chosen for moving drives "Horizontal" and "Vertical" (up positive), the one
// for looking the look axes (down positive, as on the screen).
void InputMapper::PadStick(const std::string& axis, float value) {
  const bool left = axis.starts_with("left");
  const bool across = axis.ends_with("x");
  const std::string_view stick = left ? touch::ActionBindings::kLeftStick : touch::ActionBindings::kRightStick;
  const auto& bindings = touch::TouchInput::Current().Actions();
  auto& touch = touch::TouchInput::Current();
  // The two tests are independent, so a stick chosen for both roles drives both pairs of axes.
  // SDL's stick y grows downwards, hence the sign change: a stick pushed fully up reads -1 and
  // gives "Vertical" +1.
  if (bindings.MoveStick() == stick) {
    touch.SetAxis(across ? "Horizontal" : "Vertical", across ? value : -value);
  }
  if (bindings.LookStick() == stick) {
    touch.SetAxis(across ? "Look Horizontal" : "Look Vertical", value);
  }
}

// SDL's controller subsystem must still be running here, so this object has to go before SDL shuts
// down.
InputMapper::~InputMapper() {
  if (pad != nullptr) {
    SDL_GameControllerClose(pad);
  }
}

// Gives an SDL finger a small number that it keeps until Handle erases it on release. Numbers
// start at 1, leaving 0 to the mouse, and go on rising, so a later touch gets a fresh one.
int InputMapper::FingerId(long long sdlFinger) {
  auto it = fingers.find(sdlFinger);
  if (it != fingers.end()) {
    return it->second;
  }
  return fingers[sdlFinger] = nextFinger++;
}

// The left stick pushed well over to a side presses "Pad stick <way>" for the menus'
// focus, and lets go once the stick is nearly back: one press a push.
void InputMapper::PushStick(const std::string& axis, float value) {
  // Axes of the right stick have no state here and are ignored.
  int* pushed = axis == "leftx" ? &stickX : axis == "lefty" ? &stickY : nullptr;
  if (pushed == nullptr) {
    return;
  }
  const char* ways[2] = {axis == "leftx" ? "Pad stick left" : "Pad stick up",
                         axis == "leftx" ? "Pad stick right" : "Pad stick down"};
  // Between 0.3 and 0.6 the earlier state stands: 0.7 presses, 0.4 keeps it pressed, 0.2 lets go.
  const int now = value > 0.6f ? 1 : value < -0.6f ? -1 : (std::abs(value) < 0.3f ? 0 : *pushed);
  if (now == *pushed) {
    return;
  }
  auto& input = engine::Input::Current();
  // Release comes before press because a fast flick can jump from -1 to 1 between two events; the
  // old way must not stay down.
  if (*pushed != 0) {
    input.ReleaseKey(ways[*pushed > 0 ? 1 : 0]);
  }
  if (now != 0) {
    input.PressKey(ways[now > 0 ? 1 : 0]);
  }
  *pushed = now;
}

// The size must be in the same units as SDL's mouse positions, since the height turns y over: in a
// window 720 high, y 20 becomes 700.
void InputMapper::Handle(const SDL_Event& e, int width, int height) {
  auto& input = engine::Input::Current();
  // The game counts pixels from the bottom-left corner.
  auto at = [&](float x, float y) { return glm::vec2(x, static_cast<float>(height) - y); };
  switch (e.type) {
  case SDL_MOUSEBUTTONDOWN:
    if (e.button.which == SDL_TOUCH_MOUSEID) {
      break; // touches come as fingers
    }
    if (e.button.button == SDL_BUTTON_LEFT) {
      mouseDown = true;
      input.PressPointer(0, at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                         engine::PointerDevice::Mouse);
    } else if (const char* name = MouseButtonName(e.button.button)) {
      Key(name, true);
    }
    break;
  case SDL_MOUSEBUTTONUP:
    if (e.button.which == SDL_TOUCH_MOUSEID) {
      break;
    }
    // A left release without a press seen here falls through to MouseButtonName, which gives null,
    // so nothing is sent.
    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
      mouseDown = false;
      input.ReleasePointer(0, at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    } else if (const char* name = MouseButtonName(e.button.button)) {
      Key(name, false);
    }
    break;
  case SDL_MOUSEMOTION:
    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
      input.MovePointer(0, at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    }
    break;
  case SDL_FINGERDOWN:
    // SDL gives finger positions as fractions of the window, so they are scaled to its size before
    // y is turned over.
    input.PressPointer(FingerId(e.tfinger.fingerId), at(e.tfinger.x * width, e.tfinger.y * height));
    break;
  case SDL_FINGERMOTION:
    input.MovePointer(FingerId(e.tfinger.fingerId), at(e.tfinger.x * width, e.tfinger.y * height));
    break;
  case SDL_FINGERUP:
    input.ReleasePointer(FingerId(e.tfinger.fingerId), at(e.tfinger.x * width, e.tfinger.y * height));
    fingers.erase(e.tfinger.fingerId);
    break;
  case SDL_KEYDOWN:
    // Repeats are dropped because Hold counts presses: a key held down would push its count up,
    // and its single release would not bring it back to 0.
    if (e.key.repeat == 0 && e.key.keysym.sym != SDLK_F11) {
      Key(KeyName(e.key.keysym.sym), true);
    }
    break;
  case SDL_KEYUP:
    if (e.key.keysym.sym != SDLK_F11) {
      Key(KeyName(e.key.keysym.sym), false);
    }
    break;
  case SDL_TEXTINPUT:
    input.TypeText(e.text.text);
    break;
  case SDL_CONTROLLERDEVICEADDED:
    // One pad is used at a time; others added while it is open are not opened.
    if (pad == nullptr) {
      pad = SDL_GameControllerOpen(e.cdevice.which);
    }
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    // SDL gives a device index when a pad is added but an instance id when it is removed, so the
    // open pad's instance id is what must be compared.
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
    break;
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP: {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    if (name != nullptr) {
      PadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
    }
    break;
  }
  case SDL_CONTROLLERAXISMOTION: {
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
    if (name == nullptr) {
      break;
    }
    float value = static_cast<float>(e.caxis.value) / 32767.0f;
    const std::string axis = name;
    // Triggers arrive as axes but act as buttons, so they leave before the stick handling.
    if (axis == "lefttrigger" || axis == "righttrigger") {
      PadTrigger(axis, value);
      break;
    }
    PushStick(axis, value);
    if (value > -0.15f && value < 0.15f) {
      value = 0.0f; // the stick's dead zone
    }
    PadStick(axis, value);
    break;
  }
  default:
    break;
  }
}

} // namespace desktop
