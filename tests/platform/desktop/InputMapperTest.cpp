/*
 * Feeds hand-made SDL events to the input mapper and checks what the game reads from the engine's
 * input and the touch layer. Bindings are changed through the layer, which the mapper follows for
 * the events that come after. Button and key states are read once a frame has been stepped, while
 * stick axes and the screenshot request are read straight after the event.
 */
#include "platform/desktop/InputMapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/touch/TouchInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace desktoptest {
namespace {

using touch::ActionBindings;
using Device = ActionBindings::Device;

// The window's devices, made up: events go through the mapper into an engine, whose
// frame is stepped to see what the game sees.
class InputMapperTest : public ::testing::Test {
protected:
  // The order of these members matters: the engine comes first, `use` makes it the current one,
  // and the two references point at services that it owns.
  engine::Engine engine;
  engine::Engine::Use use{engine};
  engine::Input& input = engine.Service<engine::Input>();
  touch::TouchInput& layer = engine.Service<touch::TouchInput>();
  desktop::InputMapper mapper;

  // Edits a copy of the bindings and hands it back, so nothing changes before SetActions(). A
  // failed assertion leaves only this helper; the test itself goes on.
  void Bind(const char* action, Device device, int slot, const char* name) {
    ActionBindings bindings = layer.Actions();
    ASSERT_TRUE(bindings.Set(action, device, slot, name)) << action << " " << name;
    layer.SetActions(bindings);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    mapper.Handle(e, 1280, 720);
  }
  void PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    mapper.Handle(e, 1280, 720);
  }
  void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    mapper.Handle(e, 1280, 720);
  }
  void Frame() { engine.Step(); }
};

TEST_F(InputMapperTest, AReboundKeyDoesItsActionAndTheOldKeyNothing) {
  // Slot 0 held the default key, so "k" replaces it instead of joining it.
  Bind("Reload", Device::Keyboard, 0, "k");
  Key(SDLK_r, true);
  Frame();
  EXPECT_FALSE(layer.GetButton("Reload"));
  Key(SDLK_r, false);
  Key(SDLK_k, true);
  Frame();
  EXPECT_TRUE(layer.GetButtonDown("Reload"));
  Key(SDLK_k, false);
  Frame();
  EXPECT_TRUE(layer.GetButtonUp("Reload"));
}

TEST_F(InputMapperTest, TheDefaultPadButtonsPressTheGamesButtonsAndKeys) {
  PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  PadButton(SDL_CONTROLLER_BUTTON_A, true);
  PadButton(SDL_CONTROLLER_BUTTON_B, true);
  Frame();
  // The action is bound as "Fire", but the game reads it as the button "RT".
  EXPECT_TRUE(layer.GetButton("RT"));
  EXPECT_TRUE(layer.GetButton("Prone"));
  EXPECT_TRUE(input.GetKey("Escape"));
  EXPECT_TRUE(input.GetKey("Pad a")); // under its own name too, for the menus
}

TEST_F(InputMapperTest, AReboundPadButtonFiresAndTwoButtonsOfOneActionHoldItTogether) {
  // Slot 1 adds a second button and leaves the shoulder in slot 0.
  Bind("Fire", Device::Pad, 1, "back");
  PadButton(SDL_CONTROLLER_BUTTON_BACK, true);
  PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  Frame();
  EXPECT_TRUE(layer.GetButton("RT"));
  PadButton(SDL_CONTROLLER_BUTTON_BACK, false);
  Frame();
  // A second frame, so that a release arriving one frame late would show as well.
  Frame();
  EXPECT_TRUE(layer.GetButton("RT")); // the shoulder still holds it
  PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  Frame();
  EXPECT_FALSE(layer.GetButton("RT"));
}

TEST_F(InputMapperTest, ATriggerBoundAsAButtonPressesPastHalfwayAndLetsGoNearlyBack) {
  Bind("Fire", Device::Pad, 0, "righttrigger");
  // About 0.37 of the full 32767, not enough to press. The same value further down keeps a trigger
  // pressed that 30000, about 0.92, has already pulled; only 2000, about 0.06, lets go.
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000);
  Frame();
  EXPECT_FALSE(layer.GetButton("RT"));
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  Frame();
  EXPECT_TRUE(layer.GetButton("RT"));
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000); // between the two: still pulled
  Frame();
  EXPECT_TRUE(layer.GetButton("RT"));
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000);
  Frame();
  EXPECT_FALSE(layer.GetButton("RT"));
}

TEST_F(InputMapperTest, AKeyBoundToThePausePressesTheBackKey) {
  Bind("Pause", Device::Keyboard, 1, "p");
  Key(SDLK_p, true);
  Frame();
  EXPECT_TRUE(input.GetKeyDown("Escape"));
  Key(SDLK_p, false);
  Frame();
  EXPECT_TRUE(input.GetKeyUp("Escape"));
}

TEST_F(InputMapperTest, TheScreenshotComesFromItsBoundKeyOnly) {
  Key(SDLK_F12, true);
  // No frame is stepped: the mapper holds the request itself, and taking it clears it.
  EXPECT_TRUE(mapper.TakeScreenshotRequest());
  EXPECT_FALSE(mapper.TakeScreenshotRequest()); // once
  Key(SDLK_F12, false);
  Bind("Screenshot", Device::Keyboard, 0, "F8");
  Key(SDLK_F12, true);
  EXPECT_FALSE(mapper.TakeScreenshotRequest());
  Key(SDLK_F8, true);
  EXPECT_TRUE(mapper.TakeScreenshotRequest());
}

TEST_F(InputMapperTest, SwappedSticksMoveWithTheRightAndLookWithTheLeft) {
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 1.0f);
  // Centred before the swap, so the first push leaves nothing behind in the axes checked at the
  // end.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Bind("MoveStick", Device::Pad, 0, "Right Stick");
  Bind("LookStick", Device::Pad, 0, "Left Stick");
  // SDL's vertical axis grows downwards, so the mapper has to turn the sign for up to read as +1.
  PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32767); // pushed up
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Look Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Look Vertical"), 0.0f);
}

TEST_F(InputMapperTest, WhileAKeyIsCapturedThePadPressesNoneOfItsActions) {
  input.CaptureKeys();
  PadButton(SDL_CONTROLLER_BUTTON_B, true);
  Frame();
  EXPECT_FALSE(input.GetKey("Escape"));
  // The press goes to the capture under the pad button's own name instead of to its action.
  EXPECT_EQ(input.TakeCaptured(), std::vector<std::string>{"Pad b"});
  // The release comes after the capture has been taken, and must still not reach the game as a key
  // going up.
  PadButton(SDL_CONTROLLER_BUTTON_B, false);
  Frame();
  EXPECT_FALSE(input.GetKeyUp("Escape"));
}

TEST_F(InputMapperTest, TheOtherMouseButtonsAreKeysThatCanBeBound) {
  Bind("Crouch", Device::Keyboard, 1, "Mouse Middle");
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_MIDDLE;
  mapper.Handle(e, 1280, 720);
  Frame();
  EXPECT_TRUE(layer.GetButton("Crouch"));
}

} // namespace
} // namespace desktoptest
