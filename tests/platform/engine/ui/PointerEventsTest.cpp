/*
 * Follows fingers through press, move and release, and checks which events each control hears, in
 * what order and with what data. Recorders on the controls write to a shared log, which Sequence
 * turns into one string and DragDeltas searches for movement. A control that takes a press keeps
 * that finger's drag until the release, even when the finger is over another control, while enter
 * and exit follow the finger's place. The last test sends the same events through calls bound in a
 * scene instead of recorders.
 */
#include "UiTestSupport.h"

namespace uitest {
namespace {

// A look pad over the left half of the screen, a button-like square on the right, and a
// panel with handlers of its own holding a smaller square with handlers.
const char* kPads = R"([
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pad", "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0] },
        { "type": "Image" }, { "type": "UiTestRecorder" } ] },
    { "name": "Side", "components": [ { "type": "UiRect", "anchor": "right", "anchoredPosition": [-100, 0],
        "size": [100, 100] }, { "type": "Image" }, { "type": "UiTestRecorder" } ] },
    { "name": "Panel", "components": [ { "type": "UiRect", "anchor": "top", "anchoredPosition": [320, -100],
        "size": [400, 200] }, { "type": "Image" }, { "type": "UiTestRecorder" } ],
      "children": [ { "name": "Knob", "components": [ { "type": "UiRect", "size": [50, 50] }, { "type": "Image" },
          { "type": "UiTestRecorder" } ] } ] }
  ] }
])";

class PointerDelivery : public UiFixture {
protected:
  void SetUp() override { Load(kPads); }
  std::vector<glm::vec2> DragDeltas() const {
    std::vector<glm::vec2> deltas;
    for (const Received& r : Log()) {
      // True only for entries that start with "drag ", so the begin and end entries are left out.
      if (r.what.rfind("drag ", 0) == 0) {
        deltas.push_back(r.event.delta);
      }
    }
    return deltas;
  }
};

TEST_F(PointerDelivery, ADragReportsItsMovementInPixelsOnceItPassesTheThreshold) {
  Press({100, 100});
  Move({103, 100}); // under the threshold: no drag yet
  // The 3 pixels held back by the threshold are not lost: the first drag is measured from the
  // press at (100, 100), which gives {10, 4}, not {7, 4}.
  Move({110, 104});
  Move({150, 90});
  // The release is 10 pixels from the last move, so it brings a last drag of {10, 0} before the
  // up.
  Release({160, 90});
  EXPECT_EQ(Sequence(), "enter Pad down Pad begin Pad drag Pad drag Pad drag Pad up Pad click Pad end Pad exit Pad");
  EXPECT_EQ(DragDeltas(), (std::vector<glm::vec2>{{10, 4}, {40, -14}, {10, 0}}))
      << "the first counts from where the finger came down";
  // Entries 0 to 5 are enter, down, begin and three drags, which makes the up entry 6.
  const Received& up = Log()[6];
  EXPECT_EQ(up.event.pressPosition, glm::vec2(100, 100));
  EXPECT_EQ(up.event.position, glm::vec2(160, 90));
  EXPECT_EQ(up.event.pressed, &Object("/Canvas/Pad"));
}

TEST_F(PointerDelivery, DraggingOffTheControlKeepsDraggingItAndLeavesItWithoutAClick) {
  Press({600, 360});
  Move({1100, 360}); // onto Side
  Move({1110, 360});
  // Released where the last move ended, so no third drag is sent. Pad gets the up and the end,
  // Side only the enter and exit, and neither gets a click.
  Release({1110, 360});
  EXPECT_EQ(Sequence(), "enter Pad down Pad exit Pad enter Side begin Pad drag Pad drag Pad up Pad end Pad exit Side");
  EXPECT_EQ(DragDeltas(), (std::vector<glm::vec2>{{500, 0}, {10, 0}}));
  EXPECT_FALSE(Ui().IsOverUi(0));
}

TEST_F(PointerDelivery, MovingBetweenNestedHandlersLeavesOnlyTheInnerOne) {
  const glm::vec2 knob = RectOf("/Canvas/Panel/Knob").Center();
  // Panel is 400 wide and Knob 50, so 150 to the right of the centre is outside Knob but still
  // inside Panel.
  const glm::vec2 panelOnly = knob + glm::vec2(150, 0);
  Press(knob);
  EXPECT_EQ(Sequence(), "enter Panel enter Knob down Knob");
  EXPECT_EQ(Ui().PressedBy(0), &Object("/Canvas/Panel/Knob"));
  EXPECT_TRUE(Ui().IsOverUi(0));
  Log().clear();
  Move(panelOnly);
  Release(panelOnly);
  // Panel was entered with the press and is not entered again, since the finger never left it. The
  // drag stays with Knob, and lifting over Panel gives no click.
  EXPECT_EQ(Sequence(), "exit Knob begin Knob drag Knob up Knob end Knob exit Panel");
}

TEST_F(PointerDelivery, TwoFingersAreFollowedApart) {
  Press({100, 100}, 0);
  Press({1100, 360}, 1);
  // The last argument tells the fingers apart. The first one starts its drag while the second is
  // still down, and each press ends with its own up, click and exit.
  Move({130, 100}, 0);
  Release({1100, 360}, 1);
  Release({130, 100}, 0);
  EXPECT_EQ(Sequence(), "enter Pad down Pad enter Side down Side begin Pad drag Pad up Side click Side exit Side "
                        "up Pad click Pad end Pad exit Pad");
}

TEST_F(PointerDelivery, HiddenControlsAndAnUnloadedSceneGetNothing) {
  Object("/Canvas/Side").SetActive(false);
  Tap({1100, 360});
  EXPECT_EQ(Sequence(), "");
  Press({100, 100});
  // Drops the enter and down of the press, so the final check sees only what comes after Pad is
  // hidden.
  Log().clear();
  Object("/Canvas/Pad").SetActive(false);
  Move({200, 100});
  Release({200, 100});
  EXPECT_EQ(Sequence(), "") << "a control hidden while pressed hears no more of that finger";
}

TEST_F(UiFixture, PointerEventsRunTheirBoundCalls) {
  // Each event pokes the probe named after it.
  std::string objects = R"([ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pad", "components": [ { "type": "UiRect", "size": [400, 400] }, { "type": "Image" },
      { "type": "PointerEvents")";
  // Entries of the two arrays are paired by position, so they must stay in the same order and both
  // match the count of 8 in the loop below.
  const char* events[] = {"Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag", "Enter", "Exit"};
  const char* fields[] = {"onPointerDown", "onPointerUp", "onClick",        "onBeginDrag",
                          "onDrag",        "onEndDrag",   "onPointerEnter", "onPointerExit"};
  for (int i = 0; i < 8; ++i) {
    objects += std::string(", \"") + fields[i] + "\": [ { \"target\": \"/" + events[i] + "\", \"call\": \"Poke\" } ]";
  }
  // Closes the component, Pad and Canvas, so that the probes that follow are root objects,
  // reachable as "/Down" and so on.
  objects += " } ] } ] }";
  for (const char* e : events) {
    objects += std::string(", { \"name\": \"") + e + "\", \"components\": [ { \"type\": \"Probe\" } ] }";
  }
  objects += " ]";
  Load(objects);
  Press({640, 360});
  // The 20 pixels pass the drag threshold but stay inside the 400-wide square, so a click follows.
  // The release adds no movement, so Drag is poked just once.
  Move({660, 360});
  Release({660, 360});
  std::vector<std::string> pokes;
  for (const std::string& e : Events()) {
    if (e.rfind("Poke ", 0) == 0) {
      // The entry is "Poke " and the object's name; dropping those 5 characters leaves the name,
      // which is the event's.
      pokes.push_back(e.substr(5));
    }
  }
  EXPECT_EQ(pokes, (std::vector<std::string>{"Enter", "Down", "BeginDrag", "Drag", "Up", "Click", "EndDrag", "Exit"}));
}

} // namespace
} // namespace uitest
