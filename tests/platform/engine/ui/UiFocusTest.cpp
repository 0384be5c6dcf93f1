// The keyboard and gamepad focus: which control a key moves it to, which ones it skips,
// what pressing, the back key, sliders and the name field do.
#include "UiTestSupport.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiFocus.h"

namespace uitest {
namespace {

std::string ButtonAt(const std::string& name, int x, int y, const std::string& more = "") {
  return R"({ "name": ")" + name + R"(", )" + more + R"("components": [
      { "type": "UiRect", "anchoredPosition": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "size": [200, 80] }, { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "/Clicks", "call": "SetLabel", "arg": ")" +
         name + R"(" } ] } ] })";
}

// Three rows of buttons on a navigable canvas: F cannot be pressed, H is hidden and I
// lies under a panel. The play canvas on top has a button of its own right of E, and no
// navigation. A slider and the name field sit below the rows.
std::string Scene(const std::string& navigation) {
  return R"([
  { "name": "Clicks", "components": [ { "type": "Probe" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" }, )" +
         navigation + R"( ], "children": [ )" + ButtonAt("A", -300, 200) + ", " + ButtonAt("B", 0, 200) + ", " +
         ButtonAt("C", 300, 200) + ", " + ButtonAt("D", -300, 0) + ", " + ButtonAt("E", 0, 0) + ", " +
         ButtonAt("F", 300, 0) + ", " + ButtonAt("G", -300, -150) + ", " +
         ButtonAt("H", 0, -150, R"("active": false, )") + ", " + ButtonAt("I", 300, -150) + R"(,
    { "name": "Cover", "components": [ { "type": "UiRect", "anchoredPosition": [300, -150], "size": [240, 120] },
        { "type": "Image" } ] },
    { "name": "Volume", "components": [ { "type": "UiRect", "anchoredPosition": [-300, -280], "size": [300, 40] },
        { "type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": true, "value": 50 } ] },
    { "name": "Name", "components": [ { "type": "UiRect", "anchoredPosition": [-560, -300], "size": [100, 50] },
        { "type": "Image" }, { "type": "InputField", "textComponent": "Label" } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } ] },
  { "name": "Play", "components": [ { "type": "Canvas", "sortOrder": 1 } ], "children": [ )" +
         ButtonAt("Fire", 520, 0) + R"( ] }
])";
}

constexpr const char* kNavigation = R"({ "type": "UiNavigation", "backButtons": [ "H", "G" ] })";

class Focus : public UiFixture {
protected:
  void SetUp() override {
    Load(Scene(kNavigation));
    Get<Button>("/Canvas/F").SetInteractable(false);
  }
  void Key(const std::string& key) {
    In().PressKey(key);
    Step();
    In().ReleaseKey(key);
    Step();
  }
  std::string Focused() {
    const UiControl* c = UiFocus::Current().Focused();
    return c == nullptr ? "none" : c->Owner().name;
  }
  // Shows the focus and puts it on `name`.
  void FocusOn(const std::string& name) {
    Key("Down");
    UiFocus::Current().SetFocus(&Get<UiControl>(Object("/Canvas/" + name).Path()));
  }
  std::string Clicked() { return Get<Probe>("/Clicks").label; }
};

TEST_F(Focus, TheFirstKeyShowsTheFocusAtTheTopLeftAndLaterOnesMoveIt) {
  EXPECT_EQ(Focused(), "none");
  EXPECT_FALSE(UiFocus::Current().Highlight());
  Key("Right");
  EXPECT_EQ(Focused(), "A") << "shown, not moved";
  ASSERT_TRUE(UiFocus::Current().Highlight());
  EXPECT_EQ(*UiFocus::Current().Highlight(), RectOf("/Canvas/A"));
  Key("Right");
  EXPECT_EQ(Focused(), "B");
  Key("Right");
  EXPECT_EQ(Focused(), "C");
  Key("Right");
  EXPECT_EQ(Focused(), "C") << "nothing further that way";
  EXPECT_EQ(Clicked(), "") << "moving presses nothing";
}

struct FocusStep {
  const char* from;
  const char* key;
  const char* to;
  const char* why;
};

void PrintTo(const FocusStep& m, std::ostream* os) {
  *os << m.from << " " << m.key << ": " << m.why;
}

class FocusMove : public Focus, public ::testing::WithParamInterface<FocusStep> {};

TEST_P(FocusMove, GoesToTheNearestTappableControlThatWay) {
  const FocusStep& m = GetParam();
  FocusOn(m.from);
  Key(m.key);
  EXPECT_EQ(Focused(), m.to) << m.why;
}

INSTANTIATE_TEST_SUITE_P(
    Focus, FocusMove,
    ::testing::Values(
        FocusStep{"A", "Down", "D", "straight below"}, FocusStep{"D", "Up", "A", "straight above"},
        FocusStep{"E", "Left", "D", "in the row"}, FocusStep{"C", "Down", "E", "F below it cannot be pressed"},
        FocusStep{"E", "Down", "G", "H is hidden and I covered"},
        FocusStep{"E", "Right", "C", "F cannot be pressed and the play canvas's button does not navigate"},
        FocusStep{"G", "Down", "Volume", "the slider below"}, FocusStep{"A", "Pad dpdown", "D", "the d-pad"},
        FocusStep{"A", "Pad stick right", "B", "the left stick"},
        FocusStep{"Name", "Left", "Name", "nothing that way"}));

TEST_F(Focus, EnterSpaceAndAPressTheFocusedButton) {
  for (const char* key : {"Return", "Space", "Pad a", "Keypad Enter"}) {
    FocusOn("E");
    Get<Probe>("/Clicks").label.clear();
    Key(key);
    EXPECT_EQ(Clicked(), "E") << key;
  }
}

TEST_F(Focus, TheBackKeyPressesTheFirstBackButtonThatCanBeTapped) {
  Key("Escape");
  EXPECT_EQ(Clicked(), "G") << "H is hidden";
}

TEST_F(Focus, LeftAndRightMoveAFocusedSliderAndUpLeavesIt) {
  FocusOn("Volume");
  Key("Right");
  EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Volume").Value(), 55.0f);
  Key("Left");
  Key("Left");
  EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Volume").Value(), 45.0f);
  EXPECT_EQ(Focused(), "Volume");
  Key("Up");
  EXPECT_EQ(Focused(), "G");
}

// Enter starts the typing; while the field takes it, Space and Return are the field's
// own (Return ends the edit and does not start it again), Down moves on.
TEST_F(Focus, ThePressedNameFieldTakesTheTyping) {
  FocusOn("Name");
  auto& field = Get<InputField>("/Canvas/Name");
  Key("Return");
  ASSERT_TRUE(field.IsFocused());
  In().TypeText("Rook 7");
  Key("Space");
  EXPECT_EQ(field.GetText(), "Rook 7");
  Key("Left");
  EXPECT_EQ(Focused(), "Name") << "the field's own key";
  Key("Return");
  EXPECT_FALSE(field.IsFocused());
  Key("Return");
  EXPECT_TRUE(field.IsFocused()) << "pressed again";
  Key("Up");
  EXPECT_FALSE(field.IsFocused());
  EXPECT_NE(Focused(), "Name");
}

// When the focused control goes, the focus moves to what is shown; a press of the
// pointer hides the highlight until the next key.
TEST_F(Focus, GoesToWhatIsShownWhenTheFocusedControlGoes) {
  FocusOn("A");
  Object("/Canvas/A").SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "B");
  ASSERT_TRUE(UiFocus::Current().Highlight());
  TapOn("/Canvas/E");
  EXPECT_FALSE(UiFocus::Current().Highlight());
  Key("Down");
  EXPECT_EQ(Focused(), "B") << "the key shows it again first";
  EXPECT_TRUE(UiFocus::Current().Highlight());
}

// The same controls on a canvas without navigation: the keys leave them alone.
class Unnavigable : public UiFixture {
protected:
  void SetUp() override { Load(Scene(R"({ "type": "Probe" })")); }
};

TEST_F(Unnavigable, KeysLeaveTheControlsAlone) {
  for (const char* key : {"Down", "Return", "Escape"}) {
    In().PressKey(key);
    Step();
    In().ReleaseKey(key);
    Step();
  }
  EXPECT_EQ(UiFocus::Current().Focused(), nullptr);
  EXPECT_EQ(Get<Probe>("/Clicks").label, "");
}

// Picking among rectangles: a control in line wins over a nearer one off to the side
// only when the side one is far enough off.
TEST(FocusPick, PrefersControlsInLineAndCountsSidewaysTwice) {
  const ScreenRect from{0, 0, 100, 40};
  const std::vector<UiFocus::Candidate> candidates = {
      {nullptr, {300, 0, 100, 40}},  // 0: in line, 300 right
      {nullptr, {150, 60, 100, 40}}, // 1: 150 right, 60 up, not in line: 150 + 120
      {nullptr, {-200, 0, 100, 40}}, // 2: left
      {nullptr, {0, 200, 100, 40}}   // 3: up, in line
  };
  EXPECT_EQ(UiFocus::Pick(from, UiFocus::Direction::Right, candidates), 1u);
  const std::vector<UiFocus::Candidate> fartherOff = {candidates[0], {nullptr, {150, 120, 100, 40}}};
  EXPECT_EQ(UiFocus::Pick(from, UiFocus::Direction::Right, fartherOff), 0u) << "150 + 240 is further than 300";
  EXPECT_EQ(UiFocus::Pick(from, UiFocus::Direction::Left, candidates), 2u);
  EXPECT_EQ(UiFocus::Pick(from, UiFocus::Direction::Up, candidates), 3u);
  EXPECT_EQ(UiFocus::Pick(from, UiFocus::Direction::Down, candidates), std::nullopt);
}

} // namespace
} // namespace uitest
