/*
 * Checks which object a press lands on when controls overlap, are hidden or disabled, or sit on
 * different canvases. A hit has two parts: the target, which is the topmost graphic at the point,
 * and the receiver, which is the object whose handlers get the events. The tests tap a point and
 * compare the recorders' log, read as one string by Sequence, and some also ask HitTest directly.
 * The log gathers events until it is cleared, so a second tap in a test needs a clear first.
 */
#include "UiTestSupport.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace uitest {
namespace {

// Two recorders' squares that overlap in the middle: Back (x 400..600) first in the
// hierarchy, Front (x 500..700) after it, so Front draws on top. Each has a label child.
const char* kOverlap = R"([
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Back", "components": [ { "type": "UiRect", "anchor": "bottom-left", "anchoredPosition": [400, 300],
        "size": [200, 200] }, { "type": "Image" }, { "type": "UiTestRecorder" } ] },
    { "name": "Front", "components": [ { "type": "UiRect", "anchor": "bottom-left", "anchoredPosition": [500, 300],
        "size": [200, 200] }, { "type": "Image" }, { "type": "UiTestRecorder" } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Front", "acceptsHits": true } ] } ] }
  ] }
])";

// Both squares span y 300 to 500. At x 550 the point is inside Back (400 to 600) and Front (500 to
// 700); at x 450 it is inside Back only.
const glm::vec2 kOverlapPoint{550, 400};
const glm::vec2 kBackOnly{450, 400};

class HitTesting : public UiFixture {
protected:
  void SetUp() override { Load(kOverlap); }
  std::string TapAndSee(glm::vec2 at) {
    // Clearing first means the returned string holds this tap's events alone, so the helper can be
    // called repeatedly in one test.
    Log().clear();
    Tap(at);
    return Sequence();
  }
};

TEST_F(HitTesting, TheTopmostOfOverlappingControlsTakesThePress) {
  EXPECT_EQ(TapAndSee(kOverlapPoint), "enter Front down Front up Front click Front exit Front");
  EXPECT_EQ(TapAndSee(kBackOnly), "enter Back down Back up Back click Back exit Back");
  const UiSystem::Hit hit = Ui().HitTest(kOverlapPoint);
  EXPECT_EQ(hit.target, &Object("/Canvas/Front/Label")) << "the label is drawn last";
  EXPECT_EQ(hit.receiver, &Object("/Canvas/Front")) << "its events go to the nearest parent with handlers";
  // No control covers this corner, so an empty place gives a null target.
  EXPECT_EQ(Ui().HitTest({50, 50}).target, nullptr);
}

TEST_F(HitTesting, WhatDoesNotCatchPressesLetsThemThrough) {
  struct Case {
    const char* what;
    std::function<void(GameObject& front)> change;
  };
  // Front's image and its label both catch hits, and a hit on either goes to Front's handlers. The
  // first and last cases must therefore switch off both for the press to reach Back.
  const Case cases[] = {
      {"graphics that do not accept hits",
       [](GameObject& f) {
         f.GetComponent<Image>()->acceptsHits = false;
         f.Child(0).GetComponent<Text>()->acceptsHits = false;
       }},
      {"an inactive object", [](GameObject& f) { f.SetActive(false); }},
      {"disabled graphics",
       [](GameObject& f) {
         f.GetComponent<Image>()->SetEnabled(false);
         f.Child(0).GetComponent<Text>()->SetEnabled(false);
       }},
  };
  for (const Case& c : cases) {
    // Each change alters the live scene, so it is loaded afresh to keep one case from affecting
    // the next.
    Load(kOverlap);
    c.change(Object("/Canvas/Front"));
    EXPECT_EQ(TapAndSee(kOverlapPoint), "enter Back down Back up Back click Back exit Back") << c.what;
  }
}

TEST_F(HitTesting, DisabledHandlersGetNothingButTheirControlStillCovers) {
  Get<UiTestRecorder>("/Canvas/Front").SetEnabled(false);
  // An empty log means that Back heard nothing either: Front's graphics still take the hit, and no
  // enabled handler is found to receive it.
  EXPECT_EQ(TapAndSee(kOverlapPoint), "");
  EXPECT_EQ(Ui().HitTest(kOverlapPoint).receiver, nullptr);
}

TEST_F(HitTesting, AButtonCatchesPressesWithoutAGraphic) {
  Load(R"([ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Bare", "components": [ { "type": "UiRect", "size": [100, 100] }, { "type": "Button" } ] } ] } ])");
  int clicks = 0;
  Get<Button>("/Canvas/Bare").onClick.AddListener([&] { ++clicks; });
  // The centre of a 1280 x 720 screen, where the bare 100 x 100 square lies.
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, CanvasesDrawBySortOrderThenHierarchyOrder) {
  // Low comes first in the hierarchy but draws over High's lower order: the press goes to Low.
  Load(R"([
    { "name": "Low", "components": [ { "type": "Canvas", "sortOrder": 5 } ], "children": [
      { "name": "A", "components": [ { "type": "UiRect", "size": [300, 300] }, { "type": "Image" },
                                     { "type": "UiTestRecorder" } ] } ] },
    { "name": "High", "components": [ { "type": "Canvas", "sortOrder": 1 } ], "children": [
      { "name": "B", "components": [ { "type": "UiRect", "size": [300, 300] }, { "type": "Image" },
                                     { "type": "UiTestRecorder" } ] } ] },
    { "name": "Same", "components": [ { "type": "Canvas", "sortOrder": 5 } ], "children": [
      { "name": "C", "components": [ { "type": "UiRect", "size": [100, 100] }, { "type": "Image" },
                                     { "type": "UiTestRecorder" } ] } ] }
  ])");
  // A and B are 300 wide and centred on 640, so they reach from 490 to 790, while C spans 590 to
  // 690. At 500 only A and B compete; at 640 all three do.
  Tap({500, 360});
  EXPECT_EQ(Sequence(), "enter A down A up A click A exit A");
  Log().clear();
  Tap({640, 360});
  EXPECT_EQ(Sequence(), "enter C down C up C click C exit C") << "same order: the later canvas is on top";

  std::string drawn;
  for (const auto& item : Ui().DrawList()) {
    drawn += item.object->name;
  }
  // The list runs from back to front: order 1 comes first, then the two canvases of order 5 as
  // they stand in the hierarchy.
  EXPECT_EQ(drawn, "BAC");
}

TEST_F(UiFixture, EveryHandlerOnTheReceivingObjectGetsTheEventAndAFaultEndsOnlyItsOwnCall) {
  Load(R"([ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pad", "components": [ { "type": "UiRect", "size": [200, 200] }, { "type": "Image" },
        { "type": "UiTestRecorder", "failOn": "down" }, { "type": "UiTestRecorder" } ] } ] } ])");
  LogCapture log;
  Tap({640, 360});
  // Both recorders appear for each event, even for the down on which one of them throws, and the
  // failed one still gets the up, click and exit after it.
  EXPECT_EQ(Sequence(), "enter Pad enter Pad down Pad down Pad up Pad up Pad click Pad click Pad exit Pad exit Pad");
  EXPECT_TRUE(log.Contains("OnPointerDown of UiTestRecorder on /Canvas/Pad failed: recorder told to fail on down"))
      << log.Joined();
}

} // namespace
} // namespace uitest
