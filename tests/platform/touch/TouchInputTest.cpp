/*
 * Tests the touch layer, which merges bound keys and on-screen controls into named buttons and
 * axes, together with the table of key names and codes. Most tests queue input, step a frame and
 * then read the layer, because key and button changes take effect with the next frame; a value
 * given to SetAxis reads back at once. Other tests replace the bindings, ask for keys by name or
 * code, and follow the back key and raw touches. State carries over between frames, so the order
 * of steps within a test matters.
 */
#include "TouchFixture.h"

#include "platform/engine/World.h"
#include "platform/touch/KeyCodes.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace touchtest {
namespace {

using touch::KeyCodes;

// What a virtual button reads as during one frame.
struct Seen {
  // The three are not tied together: a tap shows down and up in a frame in which the button is not
  // held.
  bool held, down, up;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// Before each frame something may be done; then the button is read during it.
struct ButtonStep {
  // Gets both the raw input and the layer, so a step can act through a key, through a control or
  // through both.
  std::function<void(engine::Input&, touch::TouchInput&)> before;
  Seen seen;
};

struct ButtonCase {
  const char* what;
  std::vector<ButtonStep> steps;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.what;
}

// Steps shared by the cases below. The last three act on RT as an on-screen control does, not as a
// key, which matters where both hold the button.
const auto kNothing = [](engine::Input&, touch::TouchInput&) {};
const auto kPress = [](engine::Input&, touch::TouchInput& t) { t.SetButtonDown("RT"); };
const auto kRelease = [](engine::Input&, touch::TouchInput& t) { t.SetButtonUp("RT"); };
const auto kTap = [](engine::Input&, touch::TouchInput& t) { t.TapButton("RT"); };

class VirtualButtonFrames : public TouchFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(VirtualButtonFrames, DownAndUpLastOneFrameAndTheButtonIsHeldBetween) {
  const ButtonCase& c = GetParam();
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    // The step is queued just before its own frame, and the same engine runs through all rows, so
    // each row starts from the state the row before it left.
    c.steps[i].before(input, layer);
    Frame();
    const Seen seen{layer.GetButton("RT"), layer.GetButtonDown("RT"), layer.GetButtonUp("RT")};
    EXPECT_EQ(seen, c.steps[i].seen) << c.what << ", frame " << i + 1;
  }
}

// Left Ctrl is already bound to RT in the table the layer starts with, so the key cases set up no
// binding. Repeats are expected to be quiet: a second press gives no second down, and a release
// without a press gives no up.
INSTANTIATE_TEST_SUITE_P(
    TouchLayer, VirtualButtonFrames,
    ::testing::Values(
        ButtonCase{"press, hold, release",
                   {{kPress, {true, true, false}},
                    {kNothing, {true, false, false}},
                    {kNothing, {true, false, false}},
                    {kRelease, {false, false, true}},
                    {kNothing, {false, false, false}}}},
        ButtonCase{"press and release in one step are seen on two frames",
                   {{[](engine::Input&, touch::TouchInput& t) {
                       // If the release were applied at once, the button would never read as held.
                       // It waits a frame instead: down in frame 1, up in frame 2.
                       t.SetButtonDown("RT");
                       t.SetButtonUp("RT");
                     },
                     {true, true, false}},
                    {kNothing, {false, false, true}},
                    {kNothing, {false, false, false}}}},
        ButtonCase{"a tap is down and up in one frame and never held",
                   {{kTap, {false, true, true}}, {kNothing, {false, false, false}}}},
        ButtonCase{"a tap of a held button changes nothing",
                   {{kPress, {true, true, false}}, {kTap, {true, false, false}}, {kRelease, {false, false, true}}}},
        ButtonCase{"a tap asked for with a release waits for the frame after it",
                   {{kPress, {true, true, false}},
                    {[](engine::Input&, touch::TouchInput& t) {
                       // The release uses up this frame, so the tap moves to the next. In one
                       // frame the two ups would run together and the tap could not be told apart.
                       t.SetButtonUp("RT");
                       t.TapButton("RT");
                     },
                     {false, false, true}},
                    {kNothing, {false, true, true}},
                    {kNothing, {false, false, false}}}},
        ButtonCase{"a second press while held is no second down",
                   {{kPress, {true, true, false}}, {kPress, {true, false, false}}, {kRelease, {false, false, true}}}},
        ButtonCase{"a release of a button never pressed is no up",
                   {{kRelease, {false, false, false}}, {kNothing, {false, false, false}}}},
        ButtonCase{"the bound key holds the button like a finger",
                   {{[](engine::Input& i, touch::TouchInput&) { i.PressKey("Left Ctrl"); }, {true, true, false}},
                    {kNothing, {true, false, false}},
                    {[](engine::Input& i, touch::TouchInput&) { i.ReleaseKey("Left Ctrl"); }, {false, false, true}}}},
        ButtonCase{"key and control together: the button stays held until both let go",
                   {{[](engine::Input& i, touch::TouchInput& t) {
                       // Two sources hold RT here. kRelease frees only the control, so no up is
                       // reported while the key is still down; it comes when the last source lets
                       // go.
                       i.PressKey("Left Ctrl");
                       t.SetButtonDown("RT");
                     },
                     {true, true, false}},
                    {kRelease, {true, false, false}},
                    {[](engine::Input& i, touch::TouchInput&) { i.ReleaseKey("Left Ctrl"); }, {false, false, true}}}}));

// Presses the button from its update hook, as game code does.
class TouchTestPresser : public engine::Component {
public:
  bool press = false;
  // Read straight after the press within the same update. It must stay false, so that components
  // updated earlier and later in the frame agree about the button.
  bool sawDownInSameFrame = false;

protected:
  void OnUpdate() override {
    if (press) {
      // Current() reaches the same layer that the fixture holds, without the component being given
      // a reference to it.
      touch::TouchInput::Current().SetButtonDown("Jump");
      sawDownInSameFrame = touch::TouchInput::Current().GetButtonDown("Jump");
      // One request makes one press. Without this the next update would press again and overwrite
      // sawDownInSameFrame.
      press = false;
    }
  }
};

TEST_F(TouchFixture, APressAskedForDuringAFrameIsSeenByEveryoneOnTheNext) {
  auto& presser = engine::CreateObject("Presser").AddComponent<TouchTestPresser>();
  Frame();
  presser.press = true;
  // The press is made during this frame's update, so Jump still reads as up both inside the frame
  // and after it. The next Frame brings the down.
  Frame();
  EXPECT_FALSE(presser.sawDownInSameFrame);
  EXPECT_FALSE(layer.GetButton("Jump"));
  Frame();
  EXPECT_TRUE(layer.GetButtonDown("Jump"));
  EXPECT_TRUE(layer.GetButton("Jump"));
}

TEST_F(TouchFixture, AButtonNothingNamedReadsAsUpAndIsUnknown) {
  Frame();
  // Reading an unknown name gives false and does not add it: HasButton still says no after these
  // two reads.
  EXPECT_FALSE(layer.GetButton("Grenade"));
  EXPECT_FALSE(layer.GetButtonDown("Grenade"));
  EXPECT_FALSE(layer.HasButton("Grenade"));
  EXPECT_TRUE(layer.HasButton("RT")) << "the key table names it";
  layer.RegisterButton("Grenade");
  EXPECT_TRUE(layer.HasButton("Grenade"));
}

struct AxisCase {
  const char* what;
  std::vector<std::string> keys;
  // The set values are what a control would pass to SetAxis; the line after holds the results
  // expected once the keys are added.
  float horizontalSet, verticalSet;
  float horizontal, vertical;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << c.what;
}

class AxesFromKeysAndControls : public TouchFixture, public ::testing::WithParamInterface<AxisCase> {};

// The keys are only queued and need the frame to take effect, so both axes are read after it, when
// keys and set values count together.
TEST_P(AxesFromKeysAndControls, AddUpAndStayWithinMinusOneAndOne) {
  const AxisCase& c = GetParam();
  for (const auto& k : c.keys) {
    input.PressKey(k);
  }
  layer.SetAxis("Horizontal", c.horizontalSet);
  layer.SetAxis("Vertical", c.verticalSet);
  Frame();
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), c.horizontal) << c.what;
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), c.vertical) << c.what;
}

// An axis is the sum of its keys and its set value, cut to the range -1 to 1. D with -0.5 gives
// 0.5, W with 0.75 gives 1.75 and is cut to 1, and W with S gives 1 - 1 = 0. D and Right both push
// by 1, so their 2 is cut as well.
INSTANTIATE_TEST_SUITE_P(
    TouchLayer, AxesFromKeysAndControls,
    ::testing::Values(AxisCase{"nothing", {}, 0, 0, 0, 0}, AxisCase{"W forward", {"w"}, 0, 0, 0, 1},
                      AxisCase{"S back", {"s"}, 0, 0, 0, -1}, AxisCase{"A left, D right", {"a"}, 0, 0, -1, 0},
                      AxisCase{"W and S cancel", {"w", "s"}, 0, 0, 0, 0},
                      AxisCase{"D and the right arrow do not go past 1", {"d", "Right"}, 0, 0, 1, 0},
                      AxisCase{"the stick alone", {}, 0.25f, -0.5f, 0.25f, -0.5f},
                      AxisCase{"stick and key add up", {"d"}, -0.5f, 0, 0.5f, 0},
                      AxisCase{"stick and key clamp", {"w"}, 0, 0.75f, 0, 1},
                      AxisCase{"a set value past the end is clamped", {}, 3.0f, -7.0f, 1, -1}));

TEST_F(TouchFixture, AKeyAxisLetsGoWhenTheKeyIsReleasedAndASetValueWhenSetToZero) {
  input.PressKey("w");
  layer.SetAxis("Horizontal", 0.5f);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 0.5f) << "a set value reads back at once";
  Frame();
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 1.0f);
  input.ReleaseKey("w");
  // A set value has no release of its own, so whoever set it has to put it back to 0.
  layer.SetAxis("Horizontal", 0.0f);
  Frame();
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Horizontal"), 0.0f);
  // An axis that nothing names reads as 0 and does not throw.
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Nowhere"), 0.0f);
}

TEST_F(TouchFixture, BindingsAreATableThatCanBeReplaced) {
  // The Bind calls return the table, so they can be chained. A plain KeyBindings() does not bring
  // w along, and SetBindings replaces the old table instead of adding to it.
  layer.SetBindings(touch::KeyBindings().BindAxis("i", "Vertical", 1.0f).BindButton("Space", "Jump"));
  EXPECT_TRUE(layer.HasButton("Jump"));
  input.PressKey("i");
  input.PressKey("w");
  input.PressKey("Space");
  Frame();
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 1.0f) << "i pushes it now; w adds nothing any more";
  EXPECT_TRUE(layer.GetButtonDown("Jump"));
  // The w key is still down at this point, so only its missing binding can let the axis fall to 0.
  input.ReleaseKey("i");
  Frame();
  EXPECT_FLOAT_EQ(layer.GetAxisRaw("Vertical"), 0.0f) << "w is no longer bound";
}

TEST_F(TouchFixture, KeyDownByNameAndByCodeIsTrueForOneFrameAndHeldUntilReleased) {
  input.PressKey("a");
  Frame();
  // A key can be asked for by name, in either case, or by number; 97 is the code of a, as the
  // table test further down checks.
  EXPECT_TRUE(layer.GetKeyDown("A"));
  EXPECT_TRUE(layer.GetKeyDown("a"));
  EXPECT_TRUE(layer.GetKeyDown(97));
  EXPECT_TRUE(layer.GetKey(97));
  EXPECT_FALSE(layer.GetKeyDown("B"));
  EXPECT_FALSE(layer.GetKeyDown(98));
  // No new input comes in this frame: the down edge is over, while the held level stays.
  Frame();
  EXPECT_FALSE(layer.GetKeyDown(97));
  EXPECT_TRUE(layer.GetKey("A"));
  input.ReleaseKey("a");
  Frame();
  EXPECT_TRUE(layer.GetKeyUp(97));
  EXPECT_TRUE(layer.GetKeyUp("A"));
  EXPECT_FALSE(layer.GetKey("A"));
  EXPECT_FALSE(layer.GetKeyDown(5000)) << "a code the table does not know is never down";
}

TEST_F(TouchFixture, KeysWithSpacesInTheirRawNamesAnswerToEitherSpelling) {
  // Keys are pressed under the raw input's names and asked for under the table's: Left Shift is
  // LeftShift or 304, and Up is UpArrow or 273.
  input.PressKey("Left Shift");
  input.PressKey("Up");
  Frame();
  EXPECT_TRUE(layer.GetKeyDown("LeftShift"));
  EXPECT_TRUE(layer.GetKeyDown(304));
  EXPECT_TRUE(layer.GetKeyDown("UpArrow"));
  EXPECT_TRUE(layer.GetKeyDown(273));
}

TEST_F(TouchFixture, TheBackKeyIsHeldWhileEscapeIsDown) {
  Frame();
  EXPECT_FALSE(layer.IsBackKeyHeld());
  input.PressKey("Escape");
  Frame();
  EXPECT_TRUE(layer.IsBackKeyHeld());
  Frame();
  EXPECT_TRUE(layer.IsBackKeyHeld()) << "a level, not a press event";
  input.ReleaseKey("Escape");
  Frame();
  EXPECT_FALSE(layer.IsBackKeyHeld());
}

TEST_F(TouchFixture, TouchesComeFromTheRawInputWithPositionAndPhase) {
  input.PressPointer(3, {200.0f, 100.0f});
  Frame();
  ASSERT_EQ(layer.TouchCount(), 1);
  // The index and the id are different things: pointer 3 is the only touch and so sits at index 0,
  // which puts index 1 past the end.
  EXPECT_EQ(layer.GetTouch(0).id, 3);
  EXPECT_EQ(layer.GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(layer.GetTouch(0).position, glm::vec2(200.0f, 100.0f));
  EXPECT_THROW(layer.GetTouch(1), std::out_of_range);
  input.MovePointer(3, {200.0f, 160.0f});
  Frame();
  EXPECT_EQ(layer.Touches().at(0).phase, engine::TouchPhase::Moved);
  // The delta covers the movement since the previous frame, here 160 - 100 = 60 on y.
  EXPECT_EQ(layer.Touches().at(0).delta, glm::vec2(0.0f, 60.0f));
  input.ReleasePointer(3, {200.0f, 160.0f});
  Frame();
  // A lifted finger stays in the list for one frame as Ended, so its lift can be seen, and is gone
  // in the next.
  EXPECT_EQ(layer.Touches().at(0).phase, engine::TouchPhase::Ended);
  Frame();
  EXPECT_EQ(layer.TouchCount(), 0);
}

struct KeyNameCase {
  const char* name;
  const char* inputName;
};

void PrintTo(const KeyNameCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyNames : public ::testing::TestWithParam<KeyNameCase> {};

TEST_P(KeyNames, MapToTheRawInputsNames) {
  const KeyNameCase& c = GetParam();
  // A name the table does not know comes back as given, whereas an unknown code, such as 5000 in
  // the next test, gives no value.
  EXPECT_EQ(KeyCodes::InputName(c.name), c.inputName) << c.name;
}

// Case and the space inside a name do not matter, so LeftShift and left shift are one key. Some
// names are aliases: back leads to Escape and Enter to Return.
INSTANTIATE_TEST_SUITE_P(TouchLayer, KeyNames,
                         ::testing::Values(KeyNameCase{"A", "a"}, KeyNameCase{"a", "a"}, KeyNameCase{"Z", "z"},
                                           KeyNameCase{"7", "7"}, KeyNameCase{"Escape", "Escape"},
                                           KeyNameCase{"back", "Escape"}, KeyNameCase{"LeftShift", "Left Shift"},
                                           KeyNameCase{"left shift", "Left Shift"},
                                           KeyNameCase{"LeftControl", "Left Ctrl"}, KeyNameCase{"UpArrow", "Up"},
                                           KeyNameCase{"Enter", "Return"},
                                           KeyNameCase{"Media Play", "Media Play"})); // unknown: passed on as given

TEST(KeyCodeTable, EveryCodeAndEveryNameIsOneKey) {
  const auto& all = KeyCodes::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Compares addresses, so Find must return this very entry. If two entries shared a code or a
    // name, Find could return only one of them and the other would fail here.
    EXPECT_EQ(KeyCodes::Find(all[i].code), &all[i]) << all[i].name;
    EXPECT_EQ(KeyCodes::Find(all[i].name), &all[i]) << all[i].name;
    // Raw input names go through the same lookup as the table's own names, so a name of one kind
    // may not lead to a different key of the other.
    EXPECT_EQ(KeyCodes::Find(all[i].inputName), &all[i]) << all[i].inputName;
  }
  EXPECT_EQ(KeyCodes::InputName(97), "a");
  EXPECT_EQ(KeyCodes::InputName(27), "Escape");
  EXPECT_EQ(KeyCodes::InputName(32), "Space");
  EXPECT_FALSE(KeyCodes::InputName(5000).has_value());
  EXPECT_TRUE(KeyCodes::IsBackKey("back"));
  EXPECT_TRUE(KeyCodes::IsBackKey("Escape"));
  // Backspace starts with back, so the test for the back key has to match the whole name.
  EXPECT_FALSE(KeyCodes::IsBackKey("Backspace"));
}

} // namespace
} // namespace touchtest
