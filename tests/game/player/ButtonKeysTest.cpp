#include "PlayerTestSupport.h"

#include "PlayerTestCounter.h"
#include "game/data/PrefKeys.h"
#include "game/player/ButtonController.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/kit/ThirdPersonController.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

using game::ButtonController;

// The keyboard's bound keys press the same buttons as the fingers do (the aim button
// needs the look pad beside it, as in the gameplay scene).
class ButtonKeysFixture : public PlayerFixture {
protected:
  void SetUp() override {
    Load(R"([
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "LookPad", "components": [ { "type": "UiRect", "anchor": "stretch" }, { "type": "Image" },
                                             { "type": "Touch_Pad" } ] } ] },
      { "name": "Controls", "components": [ { "type": "ButtonController" }, { "type": "ButtonKeys" } ] },
      { "name": "Soldier", "components": [ { "type": "ThirdPersonController" } ] } ])");
    Frames(1);
  }
  // Presses and lets go of a key, a frame each, and one frame more for it to be seen.
  void Key(const char* key) {
    engine::Input::Current().PressKey(key);
    Frames(1);
    engine::Input::Current().ReleaseKey(key);
    Frames(2);
  }
  ButtonController& Controls() { return Get<ButtonController>("/Controls"); }
};

TEST_F(ButtonKeysFixture, BoundKeysPressTheGameplayButtons) {
  struct Case {
    const char* key;
    std::function<bool(const ButtonController&)> after;
    const char* what;
  };
  const Case cases[] = {
      {"Mouse Right", [](const ButtonController& c) { return c.isAiming && ButtonController::isAim; }, "aim"},
      {"c", [](const ButtonController& c) { return c.isCrouching && !c.isAiming; }, "crouch (standing still)"},
      {"z", [](const ButtonController& c) { return c.isProning; }, "prone"},
      {"h", [](const ButtonController& c) { return c.IsHidingWeapon; }, "holster"},
      {"Left Shift", [](const ButtonController& c) { return c.isAutoRunning; }, "auto-run"},
  };
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_TRUE(c.after(Controls())) << c.what;
  }
  Key("Left Shift");
  EXPECT_FALSE(Controls().isAutoRunning) << "a second press stops auto-run";
}

TEST_F(ButtonKeysFixture, AKeyHeldDownPressesItsButtonOnce) {
  engine::Input::Current().PressKey("Mouse Right");
  Frames(10);
  EXPECT_TRUE(Controls().isAiming);
  engine::Input::Current().ReleaseKey("Mouse Right");
  Frames(2);
  EXPECT_TRUE(Controls().isAiming) << "the aim button toggles; letting go of the key does not press it again";
}

// "AimMode" 1: the aim key aims while it is held, and letting go ends the aim.
TEST_F(ButtonKeysFixture, InHoldModeTheAimKeyAimsOnlyWhileHeld) {
  game::SetInt(engine::Prefs(), game::keys::AimMode, 1);
  engine::Input::Current().PressKey("Mouse Right");
  Frames(10);
  EXPECT_TRUE(Controls().isAiming);
  engine::Input::Current().ReleaseKey("Mouse Right");
  Frames(2);
  EXPECT_FALSE(Controls().isAiming);
  EXPECT_FALSE(ButtonController::isAim);
  // Aiming ended by something else while held (lying down) is not turned back on by the release.
  engine::Input::Current().PressKey("Mouse Right");
  Frames(2);
  Controls().LongerPressed();
  engine::Input::Current().ReleaseKey("Mouse Right");
  Frames(2);
  EXPECT_FALSE(Controls().isAiming);
}

// Two gun buttons as the gameplay scene has them, each naming itself when tapped.
TEST_F(PlayerFixture, TheSwitchKeyTapsTheGunButtonWhoseGunIsNotInHand) {
  auto gunButton = [](const std::string& name, bool highlighted, bool interactable) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "UiRect", "size": [10, 10] }, { "type": "Image" },
        { "type": "Button", "interactable": )" +
           (interactable ? "true" : "false") + R"(, "onClick": [ { "target": "/Taps", "call": "Tap", "arg": ")" + name +
           R"(" } ] } ],
      "children": [ { "name": "Highlight", "active": )" +
           (highlighted ? "true" : "false") + R"( } ] })";
  };
  struct Case {
    bool pistolHighlighted, mainHighlighted, mainInteractable;
    const char* tapped;
  } cases[] = {
      {true, false, true, "Main"},   // pistol in hand: the main gun's button
      {false, true, true, "Pistol"}, // main gun in hand: the pistol's
      {true, false, false, ""},      // the other button is locked: nothing
  };
  for (const Case& c : cases) {
    Load(R"([
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ )" +
         gunButton("Pistol", c.pistolHighlighted, true) + ", " +
         gunButton("Main", c.mainHighlighted, c.mainInteractable) +
         R"( ] },
      { "name": "Taps", "components": [ { "type": "PlayerTestCounter" } ] },
      { "name": "Controls", "components": [ { "type": "ButtonController" },
          { "type": "ButtonKeys", "gunButtons": [ "/Canvas/Pistol", "/Canvas/Main" ] } ] },
      { "name": "Soldier", "components": [ { "type": "ThirdPersonController" } ] } ])");
    Frames(1);
    PlayerTestCounter::Calls().clear();
    engine::Input::Current().PressKey("q");
    Frames(1);
    engine::Input::Current().ReleaseKey("q");
    Frames(2);
    const std::vector<std::string> expected =
        c.tapped[0] != '\0' ? std::vector<std::string>{c.tapped} : std::vector<std::string>{};
    EXPECT_EQ(PlayerTestCounter::Calls(), expected) << "pistol highlighted " << c.pistolHighlighted;
  }
}

} // namespace
} // namespace playertest
