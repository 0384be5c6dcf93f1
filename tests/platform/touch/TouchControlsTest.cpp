/*
 * Tests the touch button and the joystick by calling their pointer handlers directly, with no UI
 * in between. The handlers turn each event into a virtual button or axis on the touch layer, where
 * the tests read the result. Button changes are read after a frame, axis changes at once. A
 * pressed control follows the finger that pressed it until that finger lifts, and lets go early if
 * its object is hidden.
 */
#include "TouchFixture.h"

#include "platform/engine/World.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchJoystick.h"
#include "support/SceneText.h"

namespace touchtest {
namespace {

// All events of one gesture carry the same pressedAt while the position moves on, so the push of a
// drag is the difference between the two.
engine::PointerEvent Finger(int id, glm::vec2 at, glm::vec2 pressedAt) {
  engine::PointerEvent e;
  e.pointerId = id;
  e.position = at;
  e.pressPosition = pressedAt;
  return e;
}

class TouchButtonTest : public TouchFixture {
protected:
  touch::TouchButton& MakeButton(const char* name) {
    auto& b = engine::CreateObject("FireButton").AddComponent<touch::TouchButton>();
    // The name is set after the component has been added, so the button must use the name it has
    // when pressed, not one taken at creation.
    b.buttonName = name;
    return b;
  }
};

TEST_F(TouchButtonTest, HoldsItsVirtualButtonWhileTheFingerThatPressedItIsDown) {
  auto& button = MakeButton("RT");
  button.OnPointerDown(Finger(1, {50, 50}, {50, 50}));
  Frame();
  EXPECT_TRUE(layer.GetButtonDown("RT"));
  // Finger 2 comes and goes while finger 1 stays down. If its lift counted, RT would go up in the
  // next frame.
  button.OnPointerDown(Finger(2, {55, 50}, {55, 50}));
  button.OnPointerUp(Finger(2, {55, 50}, {55, 50}));
  Frame();
  EXPECT_TRUE(layer.GetButton("RT")) << "another finger lifting does not let go";
  EXPECT_FALSE(layer.GetButtonDown("RT"));
  button.OnPointerUp(Finger(1, {300, 50}, {50, 50}));
  Frame();
  EXPECT_TRUE(layer.GetButtonUp("RT")) << "lifted off the button still lets go";
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(TouchButtonTest, LetsGoWhenItsObjectIsHiddenWhileHeld) {
  auto& button = MakeButton("Crouch");
  button.OnPointerDown(Finger(1, {50, 50}, {50, 50}));
  Frame();
  ASSERT_TRUE(layer.GetButton("Crouch"));
  // No OnPointerUp follows, so hiding the object has to release the button itself, or Crouch would
  // stay held.
  button.Owner().SetActive(false);
  Frame();
  EXPECT_TRUE(layer.GetButtonUp("Crouch"));
  EXPECT_FALSE(layer.GetButton("Crouch"));
}

TEST_F(TouchButtonTest, IsAuthoredInSceneDataAndMakesItsButtonKnown) {
  testsupport::LoadScene(engine, R"({ "objects": [ { "name": "Tactile", "children": [
                      { "name": "Aim", "components": [ { "type": "TouchButton", "buttonName": "Aim" } ] } ] } ] })",
                         "Controls", 0, "scenes/controls.json");
  EXPECT_TRUE(layer.HasButton("Aim"));
  auto* button = engine::FindByExactName("Aim")->GetComponent<touch::TouchButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->buttonName, "Aim");
}

class TouchJoystickTest : public TouchFixture {
protected:
  // Member initializers run after the TouchFixture base is built, so the engine exists by the time
  // the object is created.
  touch::TouchJoystick& stick = engine::CreateObject("Stick").AddComponent<touch::TouchJoystick>();

  glm::vec2 Axes() const { return {layer.GetAxisRaw("Horizontal"), layer.GetAxisRaw("Vertical")}; }
};

struct DragCase {
  const char* what;
  glm::vec2 to; // from a press at (200, 200), range 100
  glm::vec2 axes;
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.what;
}

class JoystickDrags : public TouchJoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrags, PushTheAxesByTheDistanceFromWhereTheFingerCameDown) {
  const DragCase& c = GetParam();
  const glm::vec2 centre{200, 200};
  stick.OnPointerDown(Finger(1, centre, centre));
  stick.OnBeginDrag(Finger(1, centre, centre));
  stick.OnDrag(Finger(1, c.to, centre));
  EXPECT_NEAR(Axes().x, c.axes.x, 1e-5f) << c.what;
  EXPECT_NEAR(Axes().y, c.axes.y, 1e-5f) << c.what;
  // The knob is limited by its distance from the centre, not on each axis apart; the small margin
  // is for rounding.
  EXPECT_LE(glm::length(stick.KnobOffset()), stick.movementRange + 1e-3f) << c.what;
}

// Down and left is the offset (-30, -40) over 100. The far diagonal is (300, 300), about 424 long,
// and is shortened to 100, which leaves about 0.707 on each axis and not 1.
INSTANTIATE_TEST_SUITE_P(
    TouchControls, JoystickDrags,
    ::testing::Values(DragCase{"half right", {250, 200}, {0.5f, 0}}, DragCase{"full up", {200, 300}, {0, 1}},
                      DragCase{"down and left", {170, 160}, {-0.3f, -0.4f}},
                      DragCase{"far right stops at 1", {900, 200}, {1, 0}},
                      DragCase{"far diagonal stays on the circle", {500, 500}, {0.70710678f, 0.70710678f}}));

TEST_F(TouchJoystickTest, LiftingTheFingerOrHidingTheStickLetsBothAxesGo) {
  stick.OnPointerDown(Finger(1, {200, 200}, {200, 200}));
  stick.OnDrag(Finger(1, {260, 120}, {200, 200}));
  ASSERT_NE(Axes(), glm::vec2(0.0f));
  stick.OnPointerUp(Finger(2, {0, 0}, {0, 0}));
  EXPECT_NE(Axes(), glm::vec2(0.0f)) << "another finger is not the stick's";
  stick.OnEndDrag(Finger(1, {260, 120}, {200, 200}));
  stick.OnPointerUp(Finger(1, {260, 120}, {200, 200}));
  EXPECT_EQ(Axes(), glm::vec2(0.0f));
  EXPECT_EQ(stick.KnobOffset(), glm::vec2(0.0f));

  // Pressed again so that hiding starts from a pushed stick. No frame is stepped afterwards: the
  // axes must be cleared at once.
  stick.OnPointerDown(Finger(1, {200, 200}, {200, 200}));
  stick.OnDrag(Finger(1, {200, 250}, {200, 200}));
  stick.Owner().SetActive(false);
  EXPECT_EQ(Axes(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.IsPressed());
}

TEST_F(TouchJoystickTest, AStickForOneAxisLeavesTheOtherAlone) {
  stick.useVertical = false;
  layer.SetAxis("Vertical", 0.25f);
  stick.OnPointerDown(Finger(1, {200, 200}, {200, 200}));
  // The ignored 80 must stay out of the circle limit too. If it counted, the offset would be about
  // 310 long and Horizontal would end near 0.97 and not at 1.
  stick.OnDrag(Finger(1, {200 + 300, 200 + 80}, {200, 200}));
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 0.25f);
  stick.OnPointerUp(Finger(1, {500, 280}, {200, 200}));
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 0.25f);
}

TEST_F(TouchJoystickTest, WithAKeyHeldTheSumIsStillClamped) {
  input.PressKey("d");
  Frame();
  stick.OnPointerDown(Finger(1, {200, 200}, {200, 200}));
  // The key gives 1 and the stick 0.5, and the sum 1.5 is cut to 1. Full left then gives 1 - 1 =
  // 0, which works only if the stick's own value is kept apart from the clamped sum.
  stick.OnDrag(Finger(1, {250, 200}, {200, 200}));
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 1.0f);
  stick.OnDrag(Finger(1, {100, 200}, {200, 200}));
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 0.0f);
}

} // namespace
} // namespace touchtest
