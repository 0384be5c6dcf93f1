/*
 * Turns a head by dragging on the look pad and checks its angles, as well as what the head leaves
 * on the pad. Begin loads the scene and puts a finger down, and Drag then moves that finger step
 * by step. In the frame of each move the head reads the pad on the axes it turns on and adds the
 * value to its yaw or tilt. The tilt limits and a scene without a pad are tested too.
 */
#include "PlayerTestSupport.h"

#include "game/data/PrefKeys.h"
#include "game/player/MouseLook.h"
#include "game/player/Touch_Pad.h"

#include <cmath>
#include <gtest/gtest.h>

namespace playertest {
namespace {

// The look pad (a 10-pixel drag gives 2.135 at the default settings) and a head that
// turns 10 degrees per unit of pad value, tilting between -60 and 60 degrees.
std::string Look(bool horizontally, bool vertically) {
  return std::string(R"([
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "LookPad", "components": [ { "type": "UiRect", "anchor": "stretch" },
        { "type": "Image" }, { "type": "Touch_Pad" } ] } ] },
  { "name": "Head", "components": [ { "type": "MouseLook", "sensitivityX": 10, "sensitivityY": 10,
      "minimumY": -60, "maximumY": 60, "turnHorizontally": )") +
         (horizontally ? "true" : "false") + ", \"turnVertically\": " + (vertically ? "true" : "false") + R"( } ] }
])";
}

// An angle in degrees brought into -180..180.
float Signed(float degrees) {
  // Adding 540 before the remainder and taking 180 off after it shifts the range: 338.65 becomes
  // 878.65, then 158.65, then -21.35. Exactly 180 comes out as -180. Angles below -540 would fall
  // outside the range.
  const float d = std::fmod(degrees + 540.0f, 360.0f);
  return d - 180.0f;
}

class Looking : public PlayerFixture {
protected:
  void SetUp() override { SetInt(Prefs(), game::keys::CameraSwipe, 50); }
  void Begin(bool horizontally, bool vertically) {
    Load(Look(horizontally, vertically));
    finger = CenterOf("/Canvas/LookPad");
    Press(finger);
  }
  void Drag(glm::vec2 by) {
    // The position is kept between calls, so repeated drags add up. Begin must have set it first.
    finger += by;
    Move(finger);
  }
  // Local pitch and yaw in -180..180.
  glm::vec3 Angles() {
    const glm::vec3 a = Object("/Head").transform.LocalEulerAngles();
    return {Signed(a.x), Signed(a.y), Signed(a.z)};
  }
  game::MouseLook& Head() { return Get<game::MouseLook>("/Head"); }
  game::Touch_Pad& Pad() { return Get<game::Touch_Pad>("/Canvas/LookPad"); }
  glm::vec2 finger{0.0f};
};

struct Turn {
  const char* what;
  bool horizontally, vertically;
  float yaw, tilt;      // degrees after one (10, 10) drag; positive tilt looks up
  // An axis the head uses has been read by it and is 0 here; an unused one still holds the full
  // 2.135.
  float leftHorizontal; // what the pad still hands out to others afterwards
  float leftVertical;
};

class TurningTheHead : public Looking, public ::testing::WithParamInterface<Turn> {};

TEST_P(TurningTheHead, FollowsThePadOnItsAuthoredAxes) {
  const Turn& t = GetParam();
  Begin(t.horizontally, t.vertically);
  Drag({10, 10});
  EXPECT_NEAR(Angles().y, t.yaw, 1e-3f) << t.what;
  EXPECT_NEAR(Angles().x, -t.tilt, 1e-3f) << t.what << ": looking up pitches the nose up";
  EXPECT_NEAR(Pad().HorizontalValue(), t.leftHorizontal, 1e-4f) << t.what;
  EXPECT_NEAR(Pad().VerticalValue(), t.leftVertical, 1e-4f) << t.what;
}

// A 10 pixel drag gives 2.135, and 10 degrees per unit make 21.35 degrees.
INSTANTIATE_TEST_SUITE_P(Player, TurningTheHead,
                         ::testing::Values(Turn{"both axes", true, true, 21.35f, 21.35f, 0.0f, 0.0f},
                                           Turn{"across only", true, false, 21.35f, 0.0f, 0.0f, 2.135f},
                                           Turn{"up and down only", false, true, 0.0f, 21.35f, 2.135f, 0.0f},
                                           Turn{"neither", false, false, 0.0f, 0.0f, 2.135f, 2.135f}));

TEST_F(Looking, TheTiltIsHeldBetweenItsLimits) {
  Begin(true, true);
  // Four drags would add up to 170.8 degrees; the limit of 60 is reached on the second.
  for (int i = 0; i < 4; ++i) {
    Drag({0, 20}); // 42.7 degrees up each
  }
  EXPECT_FLOAT_EQ(Head().VerticalAngle(), 60.0f);
  EXPECT_NEAR(Angles().x, -60.0f, 1e-3f);
  // With the excess kept, the angle would be 149.45 and still be cut to 60. Counting from the
  // limit gives 38.65.
  Drag({0, -10});
  EXPECT_NEAR(Head().VerticalAngle(), 60.0f - 21.35f, 1e-3f) << "the clamp is kept, not the excess";
  // From 38.65 the lower limit is passed on the third drag, and the rest must not go beyond it.
  for (int i = 0; i < 5; ++i) {
    Drag({0, -20});
  }
  EXPECT_FLOAT_EQ(Head().VerticalAngle(), -60.0f);
}

TEST_F(Looking, WithoutALookPadTheHeadStaysStill) {
  // The head starts with a rotation of its own, so a component that wrote zero angles for want of
  // a pad would be noticed.
  Load(
      R"([ { "name": "Head", "transform": { "rotation": [10, 20, 0] }, "components": [ { "type": "MouseLook" } ] } ])");
  Frames(5);
  EXPECT_NEAR(Angles().x, 10.0f, 1e-3f);
  EXPECT_NEAR(Angles().y, 20.0f, 1e-3f);
}

} // namespace
} // namespace playertest
