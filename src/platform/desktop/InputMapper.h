#pragma once

#include <map>
#include <string>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace desktop {

// Turns the window's events into the game's input: the mouse acts as finger 0 (so it
// presses UI controls and drags the look pad), marked as the mouse so that the look pad
// turns by a mouse's distances; real touches are fingers 1 and up; keys keep their
// names ("a", "Escape", "Left Shift"), the other mouse buttons are keys too ("Mouse
// Right", "Mouse Middle", "Mouse X1", "Mouse X2"). The player's controls (the touch
// layer's ActionBindings, read at every event) say the rest: a key bound to the pause
// also presses the back key, and a key or pad button bound to the screenshot asks for
// one; the gamepad's buttons (each also pressed as "Pad <name>", for the menus' focus
// and the settings page) hold their actions' virtual buttons or press their keys, its
// triggers count as buttons, and the sticks move and look as the bindings choose.
class InputMapper {
public:
  InputMapper();
  ~InputMapper();
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight);

  // A key or button bound to the screenshot was pressed since the last call.
  bool TakeScreenshotRequest();

private:
  int FingerId(long long sdlFinger);
  void PushStick(const std::string& axis, float value);
  void Key(const std::string& name, bool down);
  void PadButton(const std::string& name, bool down);
  void PadTrigger(const std::string& name, float value);
  void PadStick(const std::string& axis, float value);
  // Holds or lets go of a target of the pad's bindings, counting the buttons that hold it.
  void Hold(const std::string& target, bool button, bool down);
  std::map<std::string, int> holding;
  std::map<std::string, bool> triggers;
  bool screenshotRequested = false;
  SDL_GameController* pad = nullptr;
  std::map<long long, int> fingers;
  int nextFinger = 1;
  bool mouseDown = false;
  // Which way the left stick is pushed for the menus' focus: -1, 0 or 1 on each axis.
  int stickX = 0;
  int stickY = 0;
};

} // namespace desktop
