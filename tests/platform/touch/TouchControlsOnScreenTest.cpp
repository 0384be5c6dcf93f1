/*
 * Drives a touch button and a touch joystick with raw pointer events that reach them through the
 * UI. The fixture loads a canvas holding both and runs one frame before a test asks where they are
 * on the screen. Each test aims at a control's centre, queues pointer events, steps frames and
 * reads the touch layer. Button changes show one frame after the UI delivers them, axis changes in
 * the same frame.
 */
#include "TouchFixture.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/touch/TouchJoystick.h"
#include "support/SceneText.h"

namespace touchtest {
namespace {

// The gameplay controls as a player meets them: fingers on the screen, through the UI.
class TouchControlsOnScreen : public TouchFixture {
protected:
  TouchControlsOnScreen() {
    testsupport::LoadScene(engine, R"({ "objects": [
        { "name": "Tactile", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Fire", "components": [
              { "type": "UiRect", "anchor": "center", "size": [160, 160], "anchoredPosition": [400, 0] },
              { "type": "Image" }, { "type": "TouchButton", "buttonName": "RT" } ] },
          { "name": "Stick", "components": [
              { "type": "UiRect", "anchor": "center", "size": [300, 300], "anchoredPosition": [-400, 0] },
              { "type": "Image" }, { "type": "TouchJoystick", "movementRange": 100 } ] } ] } ] })",
                           "Tactile", 0, "scenes/tactile.json");
    Frame();
  }

  glm::vec2 CentreOf(const char* path) const { return engine::UiSystem::RectOf(*engine::FindByPath(path))->Center(); }
};

TEST_F(TouchControlsOnScreen, AFingerOnTheFireButtonHoldsRtFromTheNextFrameUntilItLifts) {
  const glm::vec2 fire = CentreOf("/Tactile/Fire");
  input.PressPointer(0, fire);
  Frame(); // the UI hands the press to the button
  EXPECT_FALSE(layer.GetButton("RT"));
  Frame();
  EXPECT_TRUE(layer.GetButtonDown("RT"));
  // Lifts 300 from the centre of a button 160 wide, so the release must follow the finger and not
  // its position.
  input.ReleasePointer(0, fire + glm::vec2(300, 0));
  Frame();
  EXPECT_TRUE(layer.GetButton("RT"));
  Frame();
  EXPECT_TRUE(layer.GetButtonUp("RT"));
  EXPECT_FALSE(layer.GetButton("RT"));
}

TEST_F(TouchControlsOnScreen, DraggingOnTheStickPushesTheAxesAndLiftingLetsThemGo) {
  const glm::vec2 stick = CentreOf("/Tactile/Stick");
  input.PressPointer(1, stick);
  Frame();
  input.MovePointer(1, stick + glm::vec2(50, -80));
  Frame();
  // With a movementRange of 100, the offset (50, -80) gives 0.5 and -0.8. The next move, 400 up,
  // is four times the range and stops at 1.
  EXPECT_NEAR(layer.GetAxisRaw("Horizontal"), 0.5f, 1e-5f);
  EXPECT_NEAR(layer.GetAxisRaw("Vertical"), -0.8f, 1e-5f);
  input.MovePointer(1, stick + glm::vec2(0, 400));
  Frame();
  EXPECT_NEAR(layer.GetAxisRaw("Horizontal"), 0.0f, 1e-5f);
  EXPECT_NEAR(layer.GetAxisRaw("Vertical"), 1.0f, 1e-5f);
  input.ReleasePointer(1, stick + glm::vec2(0, 400));
  Frame();
  EXPECT_EQ(layer.GetAxisRaw("Vertical"), 0.0f);
  EXPECT_FALSE(engine::FindByPath("/Tactile/Stick")->GetComponent<touch::TouchJoystick>()->IsPressed());
}

} // namespace
} // namespace touchtest
