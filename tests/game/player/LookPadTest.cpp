/*
 * Drives the look pad with a finger and a gamepad stick and checks the turn values it hands out.
 * Preferences are written first, then the scene is loaded, because the pad takes its sensitivities
 * from them while loading. Drags and stick pushes then become horizontal and vertical values,
 * which are consumed by reading them. The aim button reaches the pad through the button controller
 * and switches it between two sensitivities. Further tests cover the inverted look, lifting the
 * finger, reapplied settings and a pad that cannot be pressed.
 */
#include "PlayerTestSupport.h"

#include "game/data/PrefKeys.h"
#include "game/player/ButtonController.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/Log.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

using game::ButtonController;
using game::Touch_Pad;

// The gameplay controls as the scene lays them out: the look pad over the right half
// of the screen, the aim button at the left edge, the button controller and a soldier.
std::string Controls(bool padAcceptsHits = true) {
  // The aim button lies outside the pad's half of the screen, so tapping it does not count as a
  // drag on the pad.
  return std::string(R"([
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "LookPad", "components": [
        { "type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0] },
        { "type": "Image", "acceptsHits": )") +
         (padAcceptsHits ? "true" : "false") + R"( }, { "type": "Touch_Pad" } ] },
    { "name": "Aim", "components": [
        { "type": "UiRect", "anchor": "left", "anchoredPosition": [100, 0], "size": [100, 100] },
        { "type": "Image" }, { "type": "Button", "onClick": [ { "target": "/Controls", "call": "AimButton" } ] } ] } ] },
  { "name": "Controls", "components": [ { "type": "ButtonController" } ] },
  { "name": "Soldier", "components": [ { "type": "ThirdPersonController" } ] }
])";
}

class LookPad : public PlayerFixture {
protected:
  // These run before any Load. With both at 50 the sensitivities are 35 and 20, which the drag
  // values expected below rest on.
  void SetUp() override {
    SetInt(Prefs(), game::keys::CameraSwipe, 50);
    SetInt(Prefs(), game::keys::AimSwipe, 50);
  }
  Touch_Pad& Pad() { return Get<Touch_Pad>("/Canvas/LookPad"); }
  // A finger on the pad moved by `by` pixels, still down.
  void DragOnPad(glm::vec2 by) {
    // The start is always the pad's centre, so a later Move or Release in the same test has to
    // work out its position from that centre, not from where the finger is now.
    const glm::vec2 start = CenterOf("/Canvas/LookPad");
    Press(start);
    Move(start + by);
  }
};

struct SensitivityCase {
  int cameraSwipe;
  int aimSwipe;
  float normal;
  float aiming;
};

class LookPadSensitivity : public LookPad, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(LookPadSensitivity, ComesFromTheLookSettings) {
  const SensitivityCase& c = GetParam();
  // These replace the 50s from SetUp and must come before Load to be seen by the new pad.
  SetInt(Prefs(), game::keys::CameraSwipe, c.cameraSwipe);
  SetInt(Prefs(), game::keys::AimSwipe, c.aimSwipe);
  Load(Controls());
  EXPECT_FLOAT_EQ(Pad()._sensitivity, c.normal);
  EXPECT_FLOAT_EQ(Pad()._scopeSensitivity, c.aiming);
  EXPECT_FLOAT_EQ(Pad()._currentSensitivity, c.normal) << "a new pad looks at the normal sensitivity";
  EXPECT_EQ(Touch_Pad::dragPad.Get(), &Pad());
}

// The camera setting is multiplied by 0.7 and the aim setting by 0.4: 100 gives 70, and 10 gives
// 4. A setting of 0 is kept as 0 here and does not fall back to a default.
INSTANTIATE_TEST_SUITE_P(Player, LookPadSensitivity,
                         ::testing::Values(SensitivityCase{50, 50, 35.0f, 20.0f}, SensitivityCase{100, 10, 70.0f, 4.0f},
                                           SensitivityCase{0, 0, 0.0f, 0.0f}));

TEST_F(LookPad, ATenPixelDragTurnsAtTheNormalOrTheAimingSensitivity) {
  Load(Controls());
  DragOnPad({10, 0});
  // The value is pixels times sensitivity times 0.0061: 10 * 35 * 0.0061 = 2.135. While aiming the
  // sensitivity is 20, which gives 1.22.
  EXPECT_NEAR(Pad().HorizontalValue(), 2.135f, 1e-4f);
  EXPECT_TRUE(Pad().IsPressed());
  // The finger has to leave the pad before it can tap the aim button.
  Release(CenterOf("/Canvas/LookPad") + glm::vec2(10, 0));

  TapOn("/Canvas/Aim");
  ASSERT_TRUE(ButtonController::Instance->isAiming);
  DragOnPad({10, 0});
  EXPECT_NEAR(Pad().HorizontalValue(), 1.22f, 1e-4f);
  Release(CenterOf("/Canvas/LookPad") + glm::vec2(10, 0));

  // A second tap on the same button turns aiming off again.
  TapOn("/Canvas/Aim");
  DragOnPad({0, -10});
  EXPECT_NEAR(Pad().VerticalValue(), -2.135f, 1e-4f) << "aiming off: back to the normal sensitivity";
}

TEST_F(LookPad, EachDragIsHandedOutOnce) {
  Load(Controls());
  DragOnPad({10, 20});
  EXPECT_NEAR(Pad().HorizontalValue(), 2.135f, 1e-4f);
  // Reading an axis resets it to 0, so two readers in one frame would not both get the turn. The
  // vertical value keeps its 20 pixels, 4.27, until it is read itself.
  EXPECT_EQ(Pad().HorizontalValue(), 0.0f) << "the second read of the same drag";
  EXPECT_NEAR(Pad().VerticalValue(), 4.27f, 1e-4f) << "the axes are handed out apart";
  EXPECT_EQ(Pad().VerticalValue(), 0.0f);
  Frames(3);
  EXPECT_EQ(Pad().HorizontalValue(), 0.0f) << "frames without a drag read 0";
}

TEST_F(LookPad, AGamepadStickDragsThePadForAsLongAsItIsPushed) {
  Load(Controls());
  touch::TouchInput& touch = touch::TouchInput::Current();
  // An axis keeps its value until it is set again, so the push lasts over the following frames and
  // has to be set back to 0 by hand.
  touch.SetAxis(Touch_Pad::kStickHorizontalAxis, 0.5f);
  touch.SetAxis(Touch_Pad::kStickVerticalAxis, -1.0f);
  Frames(1);
  // Half a push right for a sixtieth of a second: a 7.5 pixel drag; a full push up, 15.
  EXPECT_NEAR(Pad().HorizontalValue(), 2.135f * 0.75f, 1e-4f);
  EXPECT_NEAR(Pad().VerticalValue(), -2.135f * 1.5f, 1e-4f);
  // No axis is set in between: the same push must produce a fresh drag in this frame although the
  // last one has been read.
  Frames(1);
  EXPECT_NEAR(Pad().HorizontalValue(), 2.135f * 0.75f, 1e-4f) << "held, it keeps turning";
  EXPECT_NEAR(Pad().VerticalValue(), -2.135f * 1.5f, 1e-4f);
  touch.SetAxis(Touch_Pad::kStickHorizontalAxis, 0.0f);
  touch.SetAxis(Touch_Pad::kStickVerticalAxis, 0.0f);
  Frames(1);
  EXPECT_EQ(Pad().HorizontalValue(), 0.0f) << "let go, the turn stops";
  EXPECT_EQ(Pad().VerticalValue(), 0.0f);
}

// The stick's own look speed scales the stick alone; the inverted look turns both the
// mouse's (a finger's) and the stick's vertical turn upside down.
struct StickCase {
  int stickLook;
  int invert;
  float dragVertical;  // a 10 pixel drag up
  float stickVertical; // a full push up for a frame
  float stickHorizontal;
};

class LookPadStick : public LookPad, public ::testing::WithParamInterface<StickCase> {};

TEST_P(LookPadStick, HasItsOwnSpeedAndTheLookCanBeInverted) {
  const StickCase& c = GetParam();
  // Both settings are written before Load, like the sensitivities. The camera swipe stays at 50,
  // so the finger's drag keeps its size of 2.135 in all cases.
  SetInt(Prefs(), game::keys::StickLook, c.stickLook);
  SetInt(Prefs(), game::keys::InvertLook, c.invert);
  Load(Controls());
  DragOnPad({0, 10});
  EXPECT_NEAR(Pad().VerticalValue(), c.dragVertical, 1e-4f);
  // The finger is lifted before the stick is pushed, so the values read below come from the stick
  // alone.
  Release(CenterOf("/Canvas/LookPad") + glm::vec2(0, 10));
  touch::TouchInput& touch = touch::TouchInput::Current();
  touch.SetAxis(Touch_Pad::kStickHorizontalAxis, 1.0f);
  touch.SetAxis(Touch_Pad::kStickVerticalAxis, -1.0f);
  Frames(1);
  EXPECT_NEAR(Pad().HorizontalValue(), c.stickHorizontal, 1e-4f);
  EXPECT_NEAR(Pad().VerticalValue(), c.stickVertical, 1e-4f);
}

// At 50 a full push for one frame is worth 15 pixels, 1.5 times the 10 pixel drag. The factor
// grows in proportion: 100 gives 3 and 25 gives 0.75. A stored 0 behaves like 50 instead of
// stopping the stick. Inverting changes the sign of the vertical values and leaves the horizontal
// one as it was.
INSTANTIATE_TEST_SUITE_P(Player, LookPadStick,
                         ::testing::Values(StickCase{50, 0, 2.135f, -2.135f * 1.5f, 2.135f * 1.5f},
                                           StickCase{100, 0, 2.135f, -2.135f * 3.0f, 2.135f * 3.0f},
                                           StickCase{25, 0, 2.135f, -2.135f * 0.75f, 2.135f * 0.75f},
                                           StickCase{0, 0, 2.135f, -2.135f * 1.5f, 2.135f * 1.5f}, // never chosen
                                           StickCase{50, 1, -2.135f, 2.135f * 1.5f, 2.135f * 1.5f}));

TEST_F(LookPad, ASteadyDragKeepsTurning) {
  // Two drag events that move the finger alike are two turns, not one.
  Load(Controls());
  DragOnPad({10, 0});
  EXPECT_NEAR(Pad().HorizontalValue(), 2.135f, 1e-4f);
  // The position is counted from the centre, so 20 is another 10 pixels on from the first drag.
  // Both values are equal, so a pad that looked for a changed value would miss this one.
  Move(CenterOf("/Canvas/LookPad") + glm::vec2(20, 0));
  EXPECT_NEAR(Pad().HorizontalValue(), 2.135f, 1e-4f);
  EXPECT_EQ(Pad().HorizontalValue(), 0.0f);
}

TEST_F(LookPad, LiftingTheFingerZeroesTheValues) {
  Load(Controls());
  EXPECT_FALSE(Pad().IsPressed());
  DragOnPad({10, 10});
  Release(CenterOf("/Canvas/LookPad") + glm::vec2(10, 10));
  EXPECT_FALSE(Pad().IsPressed());
  // The fields are checked before the reading methods, because a read would itself set them to 0
  // and hide a value left behind by the release.
  EXPECT_EQ(Pad()._horizontalValue, 0.0f);
  EXPECT_EQ(Pad()._verticalValue, 0.0f);
  EXPECT_EQ(Pad().HorizontalValue(), 0.0f) << "a drag not read before the finger lifted is gone";
  EXPECT_EQ(Pad().VerticalValue(), 0.0f);
}

TEST_F(LookPad, ReapplyingTheSettingsReadsThemAgainAndEndsTheAimingSensitivity) {
  Load(Controls());
  TapOn("/Canvas/Aim");
  // Confirms that the aiming sensitivity is in use, as otherwise the return to the normal one
  // below would prove nothing.
  ASSERT_FLOAT_EQ(Pad()._currentSensitivity, 20.0f);
  SetInt(Prefs(), game::keys::CameraSwipe, 100);
  SetInt(Prefs(), game::keys::AimSwipe, 25);
  // Changed preferences have no effect on a loaded pad until this call. The new values are 100 *
  // 0.7 = 70 and 25 * 0.4 = 10.
  Pad().ApplySettings();
  EXPECT_FLOAT_EQ(Pad()._sensitivity, 70.0f);
  EXPECT_FLOAT_EQ(Pad()._scopeSensitivity, 10.0f);
  EXPECT_FLOAT_EQ(Pad()._currentSensitivity, 70.0f) << "even while aiming";
  // The controller still counts as aiming: reapplying changes the pad's sensitivity without ending
  // the aim.
  EXPECT_TRUE(ButtonController::Instance->isAiming);
}

TEST_F(LookPad, APadWhoseImageLetsPressesThroughIsLoggedAndHearsNothing) {
  {
    // The capture starts before Load because the message is logged while the scene loads. Its own
    // block ends it before the second capture begins, so the two loads are counted apart.
    engine::LogCapture log;
    Load(Controls(true));
    EXPECT_EQ(log.Count("must accept hits"), 0u);
  }
  engine::LogCapture log;
  Load(Controls(false));
  EXPECT_EQ(log.Count("Touch_Pad on '/Canvas/LookPad': the look pad's Image must accept hits"), 1u) << log.Joined();
  DragOnPad({10, 0});
  EXPECT_FALSE(Pad().IsPressed());
  EXPECT_EQ(Pad().HorizontalValue(), 0.0f);
}

} // namespace
} // namespace playertest
