/*
 * Checks where rects land on the screen and how canvases scale. Expected rects are in pixels with
 * the origin at the bottom left, so y grows upwards and a top edge is y plus height. One shared
 * scene holds the different ways of anchoring, and the parameterised tests compare each object at
 * two screen sizes. Further tests cover the scale factor by itself, objects without a canvas,
 * anchors changed by code, and a bad preset in a scene.
 */
#include "UiTestSupport.h"

#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRect.h"

namespace uitest {
namespace {

// A canvas at 1280 x 720 units holding one of each way of hanging a rect.
const char* kLayout = R"([
  { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
    "children": [
      { "name": "Middle", "components": [ { "type": "UiRect", "anchor": "center", "size": [200, 100] } ] },
      { "name": "Corner", "components": [ { "type": "UiRect", "anchor": "top-left",
          "anchoredPosition": [10, -10], "size": [100, 50] } ] },
      { "name": "Badge", "components": [ { "type": "UiRect", "anchor": "bottom-right",
          "anchoredPosition": [-10, 10], "size": [100, 100] } ] },
      { "name": "Shifted", "components": [ { "type": "UiRect", "anchorMin": [0.25, 0.5], "anchorMax": [0.25, 0.5],
          "pivot": [0, 0], "anchoredPosition": [0, -50], "size": [50, 50] } ] },
      { "name": "Panel", "components": [ { "type": "UiRect", "anchor": "stretch", "size": [-200, -200] } ],
        "children": [
          { "name": "LeftHalf", "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
              "size": [0, 0] } ] },
          { "name": "Plain" } ] },
      { "name": "Grown", "transform": { "scale": [2, 2, 1] },
        "components": [ { "type": "UiRect", "anchor": "center", "size": [100, 50] } ],
        "children": [ { "name": "Inner", "components": [ { "type": "UiRect", "anchor": "top-left",
            "size": [10, 10] } ] } ] }
    ] },
  { "name": "World" }
])";

// Both rects are full expected values, so a new case needs them worked out separately; at 1440
// each number is twice the one at 720.
struct Placed {
  const char* path;
  ScreenRect at720;  // on a 1280 x 720 screen (1 pixel a unit)
  ScreenRect at1440; // on a 2560 x 1440 screen (2 pixels a unit)
};
void PrintTo(const Placed& p, std::ostream* out) {
  *out << p.path;
}

class Layout : public UiFixture, public ::testing::WithParamInterface<Placed> {};

// Compares with a small tolerance, since positions come out of float arithmetic, and names the
// case on each of the four checks.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST_P(Layout, PlacesTheRectInItsParentAtEveryScreenSize) {
  const Placed& p = GetParam();
  Load(kLayout);
  ExpectRect(RectOf(p.path), p.at720, std::string(p.path) + " at 1280x720");
  // The scene is not loaded again, so the second check also proves that the layout follows a
  // change of screen size.
  Screen::SetSize(2560, 1440);
  ExpectRect(RectOf(p.path), p.at1440, std::string(p.path) + " at 2560x1440");
}

// Corner hangs from the top left (0, 720): 10 down gives a top of 710, less the height of 50 gives
// y 660. For the stretched Panel the size is added to the parent's, so 1280 - 200 = 1080 wide,
// starting at 100. Plain has no UiRect and takes its parent's rect. Grown doubles about its centre
// to 200 x 100, and Inner doubles with it: 20 units below the top at 410 gives 390.
INSTANTIATE_TEST_SUITE_P(Ui, Layout,
                         ::testing::Values(Placed{"/Canvas", {0, 0, 1280, 720}, {0, 0, 2560, 1440}},
                                           Placed{"/Canvas/Middle", {540, 310, 200, 100}, {1080, 620, 400, 200}},
                                           Placed{"/Canvas/Corner", {10, 660, 100, 50}, {20, 1320, 200, 100}},
                                           Placed{"/Canvas/Badge", {1170, 10, 100, 100}, {2340, 20, 200, 200}},
                                           Placed{"/Canvas/Shifted", {320, 310, 50, 50}, {640, 620, 100, 100}},
                                           Placed{"/Canvas/Panel", {100, 100, 1080, 520}, {200, 200, 2160, 1040}},
                                           Placed{
                                               "/Canvas/Panel/LeftHalf", {100, 100, 540, 520}, {200, 200, 1080, 1040}},
                                           Placed{"/Canvas/Panel/Plain", {100, 100, 1080, 520}, {200, 200, 2160, 1040}},
                                           Placed{"/Canvas/Grown", {540, 310, 200, 100}, {1080, 620, 400, 200}},
                                           Placed{"/Canvas/Grown/Inner", {540, 390, 20, 20}, {1080, 780, 40, 40}}));

TEST_F(UiFixture, ObjectsOutsideACanvasHaveNoRect) {
  Load(kLayout);
  EXPECT_FALSE(UiSystem::RectOf(Object("/World")).has_value());
  Object("/Canvas/Middle").SetActive(false);
  EXPECT_TRUE(UiSystem::RectOf(Object("/Canvas/Middle")).has_value()) << "hidden controls still have a place";
}

TEST_F(UiFixture, AnExplicitAnchorChangeLeavesThePresetBehind) {
  Load(kLayout);
  auto& corner = Get<UiRect>("/Canvas/Corner");
  // Both anchors move to the top right corner, (1280, 720), while the offset (10, -10) and the
  // pivot stay. The rect now starts at 1280 + 10 = 1290, beyond the screen edge, and its y is 710
  // - 50 = 660.
  corner.SetAnchors({1, 1}, {1, 1});
  EXPECT_EQ(corner.anchor, AnchorPreset::Custom);
  EXPECT_EQ(corner.Pivot(), glm::vec2(0, 1)) << "the preset's pivot stays";
  ExpectRect(RectOf("/Canvas/Corner"), {1290, 660, 100, 50}, "corner anchored to the top-right");
}

// A screen size, the weight between width and height (0 follows the width, 1 the height), and the
// scale that should result.
struct Scaling {
  int width, height;
  float match;
  float expected;
};
void PrintTo(const Scaling& s, std::ostream* out) {
  *out << s.width << "x" << s.height << " matching " << s.match;
}

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<Scaling> {};

TEST_P(CanvasScale, FollowsWidthHeightOrABlendOfThem) {
  const Scaling& s = GetParam();
  // The canvas is built by code, not loaded, so that the reference size and the match can be set
  // for each case.
  GameObject& o = CreateObject("Canvas");
  Canvas& canvas = o.AddComponent<Canvas>();
  canvas.referenceResolution = {1280, 720};
  canvas.matchWidthOrHeight = s.match;
  Screen::SetSize(s.width, s.height);
  EXPECT_NEAR(canvas.ScaleFactor(), s.expected, 1e-4) << s.width << "x" << s.height << " match " << s.match;
}

// The blend is a geometric one. A 2560 x 360 screen has ratios 2 and 0.5, which give 1 at an even
// match, where a plain average would give 1.25. For 1920 x 720 the ratios 1.5 and 1 give the
// square root of 1.5, about 1.2247.
INSTANTIATE_TEST_SUITE_P(Ui, CanvasScale,
                         ::testing::Values(Scaling{1280, 720, 0.5f, 1.0f}, Scaling{2560, 1440, 0.5f, 2.0f},
                                           Scaling{2560, 720, 0.0f, 2.0f}, Scaling{2560, 720, 1.0f, 1.0f},
                                           Scaling{2560, 360, 0.5f, 1.0f}, Scaling{1920, 720, 0.5f, 1.2247449f}));

TEST_F(UiFixture, AFixedScaleCanvasIgnoresTheScreen) {
  GameObject& o = CreateObject("Canvas");
  Canvas& canvas = o.AddComponent<Canvas>();
  canvas.scaleWithScreen = false;
  // With screen scaling off this value is returned as it is, whatever the screen size.
  canvas.scaleFactor = 1.5f;
  Screen::SetSize(2560, 1440);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
}

TEST_F(UiFixture, AnUnknownAnchorPresetIsRefusedAtLoad) {
  try {
    Load(R"([ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
               { "name": "Odd", "components": [ { "type": "UiRect", "anchor": "middle" } ] } ] } ])");
    // Reached only if Load does not throw, which would mean the bad name was accepted.
    FAIL() << "an unknown preset was taken";
  } catch (const std::exception& e) {
    // Only the start of the message is matched, up to the list of allowed names, so adding a
    // preset does not break this test. The object's path and the field must both be named.
    EXPECT_NE(std::string(e.what()).find("object /Canvas/Odd, field UiRect.anchor: should be one of"),
              std::string::npos)
        << e.what();
  }
}

} // namespace
} // namespace uitest
