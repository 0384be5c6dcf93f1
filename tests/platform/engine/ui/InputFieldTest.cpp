/*
 * Tests text entry from focus to the end of an edit. A tap on the field gives it the focus, typed
 * text and keys then change it as the engine steps, and a Return or a press elsewhere ends the
 * edit. Two probes receive the bound events, Echo for each change and Saved for the end of edit,
 * so a test can tell the two apart. The character limit holds for typing and for text set by code
 * alike.
 */
#include "UiTestSupport.h"

#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace uitest {
namespace {

// The name field of the sign-in screen: a limit of 8 characters, a label that shows the
// text, a placeholder, and its changes and end of edit bound to two probes.
const char* kNameField = R"([
  { "name": "Echo", "components": [ { "type": "Probe" } ] },
  { "name": "Saved", "components": [ { "type": "Probe" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Name", "components": [ { "type": "UiRect", "size": [300, 60] }, { "type": "Image" },
        { "type": "InputField", "characterLimit": 8, "textComponent": "Label", "placeholder": "Hint",
          "onValueChanged": [ { "target": "/Echo", "call": "SetLabel", "dynamic": true } ],
          "onEndEdit": [ { "target": "/Saved", "call": "SetLabel", "dynamic": true } ] } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text" } ] },
                    { "name": "Hint", "components": [ { "type": "Text", "text": "Your name" } ] } ] },
    { "name": "Elsewhere", "components": [ { "type": "UiRect", "anchor": "bottom-left", "anchoredPosition": [60, 60],
        "size": [100, 100] }, { "type": "Image" } ] } ] }
])";

class NameField : public UiFixture {
protected:
  void SetUp() override { Load(kNameField); }
  InputField& Field() { return Get<InputField>("/Canvas/Name"); }
  // Input is only handed over here; the step lets the field act on it, so checks can follow at
  // once.
  void Type(const std::string& text) {
    In().TypeText(text);
    Step();
  }
  // The press and the release get a step each, so that repeated calls with the same key count as
  // separate presses.
  void Key(const std::string& key) {
    In().PressKey(key);
    Step();
    In().ReleaseKey(key);
    Step();
  }
};

TEST_F(NameField, TypingGoesNowhereUntilThePlayerPressesTheField) {
  Type("Rook");
  EXPECT_EQ(Field().text, "");
  EXPECT_EQ(Ui().Focused(), nullptr);
  TapOn("/Canvas/Name");
  EXPECT_TRUE(Field().IsFocused());
  Type("Ro");
  Type("ok");
  // Text typed before the focus is dropped, not kept for later: otherwise this would start with
  // the earlier "Rook".
  EXPECT_EQ(Field().text, "Rook");
  EXPECT_EQ(Get<Text>("/Canvas/Name/Label").text, "Rook");
  EXPECT_FALSE(Object("/Canvas/Name/Hint").ActiveSelf());
  EXPECT_EQ(Get<Probe>("/Echo").label, "Rook") << "each change is reported with the text";
}

TEST_F(NameField, BackspaceTakesOffOneCharacterAndTheLimitCutsTheRest) {
  TapOn("/Canvas/Name");
  Type("Zoë Rook 7"); // 10 characters, one of them two bytes long
  // The limit counts characters, not bytes: these 8 characters take 9 bytes, and a limit of 8
  // bytes would have lost the k.
  EXPECT_EQ(Field().text, "Zoë Rook");
  Key("Backspace");
  Key("Backspace");
  Key("Backspace");
  Key("Backspace");
  Key("Backspace");
  Key("Backspace");
  // Six presses remove k, o, o, R, the space and then ë, both of its bytes at once; taking one
  // byte would leave broken text.
  EXPECT_EQ(Field().text, "Zo");
  Key("Backspace");
  Key("Backspace");
  // Two characters were left, so this third press meets an empty field and must do nothing.
  Key("Backspace");
  EXPECT_EQ(Field().text, "");
  EXPECT_TRUE(Object("/Canvas/Name/Hint").ActiveSelf()) << "the placeholder is back";
  Type("A\nB\tC");
  EXPECT_EQ(Field().text, "ABC") << "control characters are dropped";
}

TEST_F(NameField, AnEditEndsOnReturnOrOnAPressElsewhere) {
  TapOn("/Canvas/Name");
  Type("Rook");
  Key("Return");
  EXPECT_FALSE(Field().IsFocused());
  EXPECT_EQ(Get<Probe>("/Saved").label, "Rook");

  TapOn("/Canvas/Name");
  // Focusing the field again keeps its text, and typing goes on at the end: "Rook" becomes
  // "Rookie".
  Type("ie");
  Get<Probe>("/Saved").label.clear();
  TapOn("/Canvas/Elsewhere");
  EXPECT_FALSE(Field().IsFocused());
  EXPECT_EQ(Get<Probe>("/Saved").label, "Rookie");
  Type("x");
  EXPECT_EQ(Field().text, "Rookie");
}

TEST_F(NameField, PressingTheFieldAgainKeepsTheEditGoing) {
  TapOn("/Canvas/Name");
  TapOn("/Canvas/Name");
  EXPECT_TRUE(Field().IsFocused());
  EXPECT_EQ(Get<Probe>("/Saved").label, "") << "no end of edit";
}

TEST_F(NameField, ANonInteractableOrHiddenFieldTakesNoTyping) {
  Field().interactable = false;
  TapOn("/Canvas/Name");
  EXPECT_EQ(Ui().Focused(), nullptr);

  Field().interactable = true;
  TapOn("/Canvas/Name");
  Object("/Canvas/Name").SetActive(false);
  // The field had the focus when it was hidden; after the step inside Type the focus is gone and
  // the text is dropped.
  Type("Rook");
  EXPECT_EQ(Ui().Focused(), nullptr);
  EXPECT_EQ(Field().text, "");
}

TEST_F(NameField, TextSetByCodeIsCutToTheLimitAndReportedOnlyWhenItChanges) {
  int reports = 0;
  Field().onValueChanged.AddListener([&] { ++reports; });
  Field().SetText("Commander");
  EXPECT_EQ(Field().text, "Commande");
  // The 9 letters are cut to the 8 already there before the comparison, so this second call
  // changes nothing and reports stay at 1.
  Field().SetText("Commander");
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Get<Text>("/Canvas/Name/Label").text, "Commande");
}

} // namespace
} // namespace uitest
