/*
 * Checks which flags each gameplay button changes on the controller, and how those presses depend
 * on the soldier's movement and stance. The parameterized test sets up flags and soldier, calls
 * one operation by name and compares all the flags at once. The other tests go through the running
 * scene: the aim button with the look pad, the A key, and real touches on the stance button, whose
 * short and long presses are wired to the controller in the scene data. The controller's instance
 * and its aim flag are static, so they are shared between scenes.
 */
#include "PlayerTestSupport.h"

#include "game/data/PrefKeys.h"
#include "game/player/ButtonController.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/Input.h"
#include "platform/kit/ThirdPersonController.h"

#include <gtest/gtest.h>
#include <ostream>

namespace playertest {
namespace {

using game::ButtonController;

// The button controller beside the look pad and the player's soldier; the stance button
// tells a short press from a long one.
const char* const kGameplay = R"([
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "LookPad", "components": [
        { "type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0] },
        { "type": "Image" }, { "type": "Touch_Pad" } ] },
    { "name": "Stance", "components": [
        { "type": "UiRect", "anchor": "left", "anchoredPosition": [100, -200], "size": [100, 100] },
        { "type": "Image" },
        { "type": "LongPressEventTrigger",
          "onClick": [ { "target": "/Controls", "call": "ShorterPressed" } ],
          "onLongPress": [ { "target": "/Controls", "call": "LongerPressed" } ] } ] } ] },
  { "name": "Controls", "components": [ { "type": "ButtonController" } ] },
  { "name": "Soldier", "components": [ { "type": "ThirdPersonController" } ] }
])";

// Loads the scene afresh for each test, with known swipe settings stored beforehand because the
// aim test compares exact sensitivities.
class Buttons : public PlayerFixture {
protected:
  void SetUp() override {
    SetInt(Prefs(), game::keys::CameraSwipe, 50);
    SetInt(Prefs(), game::keys::AimSwipe, 50);
    Load(kGameplay);
    Frames(1); // the controller finds the soldier when the scene starts
  }
  ButtonController& Controls() { return Get<ButtonController>("/Controls"); }
  kit::ThirdPersonController& Soldier() { return Get<kit::ThirdPersonController>("/Soldier"); }
};

TEST_F(Buttons, TheControllerIsTheScenesAndFindsTheSoldierWhenTheSceneStarts) {
  EXPECT_EQ(ButtonController::Instance.Get(), &Controls());
  EXPECT_EQ(Controls().cc.Get(), &Soldier());
  // The flag is static and would outlive the old scene, so it is set here to show that loading a
  // new one resets it.
  ButtonController::isAim = true;
  Load(kGameplay);
  EXPECT_FALSE(ButtonController::isAim) << "a new scene's controller starts with aiming off";
}

// The flags a button press changes.
struct Flags {
  // Everything defaults to off, so a table row names only the flags that are on. Designated
  // initializers must keep this order.
  bool autoRun = false, prone = false, crouch = false, slide = false, aiming = false, scope = false;
  // Comparing all six flags means a press that changes one it should leave alone fails too.
  bool operator==(const Flags&) const = default;
};

// GoogleTest prints a failed comparison through this operator; it finds it because it stands in
// the same namespace as Flags.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "{autoRun " << f.autoRun << ", prone " << f.prone << ", crouch " << f.crouch << ", slide " << f.slide
             << ", aiming " << f.aiming << ", scope " << f.scope << "}";
}

enum class Stance { Standing, Crouching, Prone };

// One row: the soldier's input and stance and the flags before the press, then the flags expected
// right after it. The forward input picks the gait, 1.0 for running and 0.5 for walking.
struct PressCase {
  const char* what;
  const char* operation;
  float forwardInput;
  Stance stance;
  Flags before;
  Flags after;
};

class ButtonPress : public Buttons, public ::testing::WithParamInterface<PressCase> {};

// The crouch and prone flags are requests for the kit to change stance, not the stance itself.
// That is why standing up from a crouch also expects crouch to be on, and why a second press
// before the kit has acted takes the request back.
TEST_P(ButtonPress, ChangesTheFlags) {
  const PressCase& p = GetParam();
  ButtonController& c = Controls();
  c.isAutoRunning = p.before.autoRun;
  c.isProning = p.before.prone;
  c.isCrouching = p.before.crouch;
  c.isSliding = p.before.slide;
  c.isAiming = p.before.aiming;
  c.isScopeView = p.before.scope;
  Soldier().SetMovementInput(p.forwardInput, 0.0f);
  // Standing is the case where both calls pass false.
  Soldier().SetCrouchState(p.stance == Stance::Crouching);
  Soldier().SetProneState(p.stance == Stance::Prone);

  Call("/Controls", "ButtonController", p.operation);

  // Filled by position, in the order Flags declares its members. All are bools, so a swapped pair
  // would still compile. No frame is run before this, so the requests are read before a frame can
  // use them up.
  const Flags after{c.isAutoRunning, c.isProning, c.isCrouching, c.isSliding, c.isAiming, c.isScopeView};
  EXPECT_EQ(after, p.after) << p.what;
}

// The auto-run rows belong together: aiming ends only when auto-run is switched on while prone.
// Switching it on while standing, or off while prone, leaves aiming as it was.
INSTANTIATE_TEST_SUITE_P(
    Player, ButtonPress,
    ::testing::Values(
        PressCase{"short press running forward: a slide",
                  "ShorterPressed",
                  1.0f,
                  Stance::Standing,
                  {.aiming = true},
                  {.slide = true}},
        PressCase{"short press walking: crouch",
                  "ShorterPressed",
                  0.5f,
                  Stance::Standing,
                  {.aiming = true},
                  {.crouch = true}},
        PressCase{"short press standing still: crouch", "ShorterPressed", 0.0f, Stance::Standing, {}, {.crouch = true}},
        PressCase{
            "short press running crouched: stand up", "ShorterPressed", 1.0f, Stance::Crouching, {}, {.crouch = true}},
        PressCase{"short press running prone: crouch", "ShorterPressed", 1.0f, Stance::Prone, {}, {.crouch = true}},
        PressCase{"second short press before the kit took the first",
                  "ShorterPressed",
                  0.0f,
                  Stance::Standing,
                  {.crouch = true},
                  {}},
        PressCase{"long press: lie down", "LongerPressed", 1.0f, Stance::Standing, {.aiming = true}, {.prone = true}},
        PressCase{
            "long press before the kit took the last", "LongerPressed", 0.0f, Stance::Standing, {.prone = true}, {}},
        PressCase{"auto-run on while prone: aiming ends",
                  "AutoRunning",
                  0.0f,
                  Stance::Prone,
                  {.aiming = true},
                  {.autoRun = true}},
        PressCase{"auto-run on while standing: aiming stays",
                  "AutoRunning",
                  0.0f,
                  Stance::Standing,
                  {.aiming = true},
                  {.autoRun = true, .aiming = true}},
        PressCase{"auto-run off while prone: aiming stays",
                  "AutoRunning",
                  0.0f,
                  Stance::Prone,
                  {.autoRun = true, .aiming = true},
                  {.aiming = true}},
        PressCase{"aim off at a marked place",
                  "DisableAim_OnSpecificJaga",
                  0.0f,
                  Stance::Standing,
                  {.crouch = true, .aiming = true},
                  {.crouch = true}},
        PressCase{"scope on", "ScopeButton", 0.0f, Stance::Standing, {.aiming = true}, {.aiming = true, .scope = true}},
        PressCase{"scope off", "ScopeButton", 0.0f, Stance::Standing, {.scope = true}, {}}));

TEST_F(Buttons, TheAimButtonTogglesAimingAndThePadsSensitivity) {
  game::Touch_Pad& pad = Get<game::Touch_Pad>("/Canvas/LookPad");
  Call("/Controls", "ButtonController", "AimButton");
  EXPECT_TRUE(Controls().isAiming);
  EXPECT_TRUE(ButtonController::isAim);
  // Both swipe settings are 50, yet the pad gets 20 while aiming and 35 otherwise, so the two
  // values do not come from the same scaling.
  EXPECT_FLOAT_EQ(pad._currentSensitivity, 20.0f);
  Call("/Controls", "ButtonController", "AimButton");
  EXPECT_FALSE(Controls().isAiming);
  EXPECT_FALSE(ButtonController::isAim);
  EXPECT_FLOAT_EQ(pad._currentSensitivity, 35.0f);

  // Other ways of ending aim leave the aim button's own flag as it was.
  Call("/Controls", "ButtonController", "AimButton");
  Call("/Controls", "ButtonController", "LongerPressed");
  EXPECT_FALSE(Controls().isAiming);
  EXPECT_TRUE(ButtonController::isAim);
}

// AutoRunning toggles, so the second call switches it on again while the key is still down. The
// two frames after it would stop it if a held key counted.
TEST_F(Buttons, TheAKeyGoingDownStopsAutoRunning) {
  Controls().AutoRunning();
  Frames(2);
  ASSERT_TRUE(Controls().isAutoRunning);
  engine::Input::Current().PressKey("a");
  Frames(1);
  EXPECT_FALSE(Controls().isAutoRunning);
  Controls().AutoRunning();
  Frames(2);
  EXPECT_TRUE(Controls().isAutoRunning) << "only the frame the key goes down stops it, not holding it";
  engine::Input::Current().ReleaseKey("a");
  Frames(1);
  EXPECT_TRUE(Controls().isAutoRunning);
}

// The soldier has no movement input here, so the tap asks for a crouch and not a slide. That
// request is cleared by hand before the hold, or it could be mistaken for one made by the release.
TEST_F(Buttons, TheStanceButtonCrouchesOnATapAndLiesDownOnAHold) {
  TapOn("/Canvas/Stance");
  EXPECT_TRUE(Controls().isCrouching);
  EXPECT_FALSE(Controls().isProning);
  Controls().isCrouching = false; // as the kit takes the request

  const glm::vec2 at = CenterOf("/Canvas/Stance");
  Press(at);
  // The prone flag is checked before the finger lifts: the long press fires during the hold, not
  // at its end.
  Seconds(1.2);
  EXPECT_TRUE(Controls().isProning);
  Release(at);
  EXPECT_FALSE(Controls().isCrouching) << "the release after a long press is no short press";
}

TEST_F(Buttons, ARunningShortPressOnTheStanceButtonSlides) {
  // Full forward input counts as running, which turns the same tap into a slide.
  Soldier().SetMovementInput(1.0f, 0.0f);
  TapOn("/Canvas/Stance");
  EXPECT_TRUE(Controls().isSliding);
  EXPECT_FALSE(Controls().isCrouching);
}

} // namespace
} // namespace playertest
