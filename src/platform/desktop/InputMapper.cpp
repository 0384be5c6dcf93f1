#include "platform/desktop/InputMapper.h"

#include "platform/engine/Input.h"
#include "platform/touch/TouchInput.h"

#include <SDL.h>
#include <cctype>
#include <cmath>

namespace desktop {
namespace {

// The game's name for a key: SDL's name, letters in lower case.
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  if (name.size() == 1) {
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  return name;
}

} // namespace

InputMapper::InputMapper() {
  // The pad presses the keys a player would: B and Start the back key, A prone, X
  // crouch, Y reload, the d-pad's sides switch guns and its bottom holsters; the right
  // shoulder fires ("RT") and the left one aims.
  padButtons = {
      {"b", {"Escape", ""}},
      {"start", {"Escape", ""}},
      {"a", {"z", ""}},
      {"x", {"c", ""}},
      {"y", {"r", ""}},
      {"dpleft", {"q", ""}},
      {"dpright", {"q", ""}},
      {"dpdown", {"h", ""}},
      {"rightshoulder", {"", "RT"}},
      {"leftshoulder", {"Mouse Right", ""}},
  };
  // The right stick looks around as a finger dragging on the look pad would (down is
  // positive, as on the screen).
  padAxes = {{"leftx", {"Horizontal", 1.0f}},
             {"lefty", {"Vertical", -1.0f}},
             {"rightx", {"Look Horizontal", 1.0f}},
             {"righty", {"Look Vertical", 1.0f}}};
}

InputMapper::~InputMapper() {
  if (pad != nullptr) {
    SDL_GameControllerClose(pad);
  }
}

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
  int* pushed = axis == "leftx" ? &stickX : axis == "lefty" ? &stickY : nullptr;
  if (pushed == nullptr) {
    return;
  }
  const char* ways[2] = {axis == "leftx" ? "Pad stick left" : "Pad stick up",
                         axis == "leftx" ? "Pad stick right" : "Pad stick down"};
  const int now = value > 0.6f ? 1 : value < -0.6f ? -1 : (std::abs(value) < 0.3f ? 0 : *pushed);
  if (now == *pushed) {
    return;
  }
  auto& input = engine::Input::Current();
  if (*pushed != 0) {
    input.ReleaseKey(ways[*pushed > 0 ? 1 : 0]);
  }
  if (now != 0) {
    input.PressKey(ways[now > 0 ? 1 : 0]);
  }
  *pushed = now;
}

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
    } else if (e.button.button == SDL_BUTTON_RIGHT) {
      input.PressKey("Mouse Right");
    }
    break;
  case SDL_MOUSEBUTTONUP:
    if (e.button.which == SDL_TOUCH_MOUSEID) {
      break;
    }
    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
      mouseDown = false;
      input.ReleasePointer(0, at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    } else if (e.button.button == SDL_BUTTON_RIGHT) {
      input.ReleaseKey("Mouse Right");
    }
    break;
  case SDL_MOUSEMOTION:
    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
      input.MovePointer(0, at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    }
    break;
  case SDL_FINGERDOWN:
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
    if (e.key.repeat == 0 && e.key.keysym.sym != SDLK_F11) {
      input.PressKey(KeyName(e.key.keysym.sym));
    }
    break;
  case SDL_KEYUP:
    if (e.key.keysym.sym != SDLK_F11) {
      input.ReleaseKey(KeyName(e.key.keysym.sym));
    }
    break;
  case SDL_TEXTINPUT:
    input.TypeText(e.text.text);
    break;
  case SDL_CONTROLLERDEVICEADDED:
    if (pad == nullptr) {
      pad = SDL_GameControllerOpen(e.cdevice.which);
    }
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
    break;
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP: {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    if (name != nullptr) {
      // Every button also under a name of its own, for the menus' focus ("Pad a").
      const std::string own = std::string("Pad ") + name;
      down ? input.PressKey(own) : input.ReleaseKey(own);
    }
    auto it = name != nullptr ? padButtons.find(name) : padButtons.end();
    if (it == padButtons.end()) {
      break;
    }
    if (!it->second.key.empty()) {
      down ? input.PressKey(it->second.key) : input.ReleaseKey(it->second.key);
    }
    if (!it->second.button.empty()) {
      auto& touch = touch::TouchInput::Current();
      down ? touch.SetButtonDown(it->second.button) : touch.SetButtonUp(it->second.button);
    }
    break;
  }
  case SDL_CONTROLLERAXISMOTION: {
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
    auto it = name != nullptr ? padAxes.find(name) : padAxes.end();
    if (it == padAxes.end()) {
      break;
    }
    float value = static_cast<float>(e.caxis.value) / 32767.0f;
    PushStick(it->first, value);
    if (value > -0.15f && value < 0.15f) {
      value = 0.0f; // the stick's dead zone
    }
    touch::TouchInput::Current().SetAxis(it->second.first, value * it->second.second);
    break;
  }
  default:
    break;
  }
}

} // namespace desktop
