#pragma once

#include <map>
#include <string>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace desktop {

// Turns the window's events into the game's input: the mouse acts as finger 0 (so it
// presses UI controls and drags the look pad), marked as the mouse so that the look pad
// turns by a mouse's distances; real touches are fingers 1 and up,
// keys keep their names ("a", "Escape", "Left Shift"), and a gamepad drives the
// touch layer's axes and buttons through the table below.
class InputMapper {
public:
  InputMapper();
  ~InputMapper();
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight);

  // Gamepad buttons (SDL's names, e.g. "a", "rightshoulder") to what they press: a
  // key name of the game's input, or a virtual button of the touch layer.
  struct PadBinding {
    std::string key;
    std::string button;
  };
  std::map<std::string, PadBinding> padButtons;
  // Stick axes (SDL's names, "leftx") to touch-layer axes, with a sign.
  std::map<std::string, std::pair<std::string, float>> padAxes;

private:
  int FingerId(long long sdlFinger);
  void PushStick(const std::string& axis, float value);
  SDL_GameController* pad = nullptr;
  std::map<long long, int> fingers;
  int nextFinger = 1;
  bool mouseDown = false;
  // Which way the left stick is pushed for the menus' focus: -1, 0 or 1 on each axis.
  int stickX = 0;
  int stickY = 0;
};

} // namespace desktop
