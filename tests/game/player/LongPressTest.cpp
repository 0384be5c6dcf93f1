/*
 * Holds a button down for different times and checks whether the short or the long press was
 * raised. A small scene binds both events to a counter, and the order of its recorded calls is the
 * result. One parameterised test covers the hold time and sliding off the button; two further
 * tests cover the moment of the long press and a second press after one.
 */
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

using Calls = std::vector<std::string>;

// A button with a short and a long press bound to the counter; `holdTime` < 0 keeps
// the default.
std::string PressButton(float holdTime) {
  // A negative time leaves the key out of the JSON altogether, so the component's own default
  // applies.
  const std::string hold = holdTime < 0.0f ? "" : ", \"holdTime\": " + std::to_string(holdTime);
  return R"([
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Button", "components": [
        { "type": "UiRect", "size": [200, 200] }, { "type": "Image" },
        { "type": "LongPressEventTrigger")" +
         hold + R"(,
          "onClick": [ { "target": "/Counter", "call": "Click" } ],
          "onLongPress": [ { "target": "/Counter", "call": "LongPress" } ] } ] } ] },
  { "name": "Counter", "components": [ { "type": "PlayerTestCounter" } ] }
])";
}

struct Hold {
  const char* what;
  float holdTime;       // < 0: the default
  double seconds;       // how long the finger stays down
  double slideOffAfter; // < 0: it stays on the button
  Calls expected;
};

class HoldingAButton : public PlayerFixture, public ::testing::WithParamInterface<Hold> {};

TEST_P(HoldingAButton, RaisesTheShortOrTheLongPress) {
  const Hold& h = GetParam();
  Load(PressButton(h.holdTime));
  const glm::vec2 on = CenterOf("/Canvas/Button");
  // The button is 200 wide, so 400 to the side is well clear of it.
  const glm::vec2 off = on + glm::vec2(400, 0);
  Press(on);
  if (h.slideOffAfter >= 0.0) {
    Seconds(h.slideOffAfter);
    Move(off);
    // The slide is part of the hold: 0.3 on the button and 1.2 off it make 1.5 seconds.
    Seconds(h.seconds - h.slideOffAfter);
  } else {
    Seconds(h.seconds);
  }
  Release(h.slideOffAfter >= 0.0 ? off : on);
  // Time runs on after the release so that a late or second call would be recorded too. With a 2
  // second hold let go at 1.5, a timer left running would add a LongPress here.
  Seconds(1.5);
  EXPECT_EQ(PlayerTestCounter::Calls(), h.expected) << h.what;
}

INSTANTIATE_TEST_SUITE_P(Player, HoldingAButton,
                         ::testing::Values(Hold{"held past the default second", -1.0f, 1.2, -1.0, {"LongPress"}},
                                           Hold{"let go within the second", -1.0f, 0.5, -1.0, {"Click"}},
                                           Hold{"slid off before the second", -1.0f, 1.5, 0.3, {"Click"}},
                                           Hold{"slid off after the long press", -1.0f, 1.5, 1.2, {"LongPress"}},
                                           Hold{"a shorter authored hold time", 0.25f, 0.5, -1.0, {"LongPress"}},
                                           Hold{"a longer authored hold time", 2.0f, 1.5, -1.0, {"Click"}}));

TEST_F(PlayerFixture, TheLongPressComesOneSecondAfterThePressWhileTheFingerIsStillDown) {
  Load(PressButton(-1.0f));
  Press(CenterOf("/Canvas/Button"));
  Seconds(0.9);
  EXPECT_TRUE(PlayerTestCounter::Calls().empty());
  // This brings the hold to 1.05 seconds, just past the default, with no release.
  Seconds(0.15);
  EXPECT_EQ(PlayerTestCounter::Calls(), Calls{"LongPress"});
}

TEST_F(PlayerFixture, EachPressStartsItsOwnHold) {
  Load(PressButton(-1.0f));
  const glm::vec2 on = CenterOf("/Canvas/Button");
  Press(on);
  Seconds(1.2);
  Release(on);
  Press(on);
  // Too short for a long press by itself, so time carried over from the first 1.2 second hold
  // would show as a second LongPress.
  Seconds(0.3);
  Release(on);
  EXPECT_EQ(PlayerTestCounter::Calls(), (Calls{"LongPress", "Click"})) << "a long press does not spoil the next tap";
}

} // namespace
} // namespace playertest
