/*
 * Tests buttons from the finger to the effect: a scene is loaded from text, a tap or a press, move
 * and release is played, and the result is read from the Probe on /Target, the event log or the
 * button's tint. Calls bound in the scene run before listeners added by code, and several tests
 * rely on that order. The parameterised suite covers the argument kinds a bound call can carry,
 * and the rest cover order, disabled buttons, sliding fingers and faults.
 */
#include "UiTestSupport.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace uitest {
namespace {

// A button whose onClick holds the bound calls given, aimed at a Probe on /Target.
std::string ButtonScene(const std::string& onClick, bool interactable = true) {
  // The onClick text is pasted in as it stands, so it must be a complete JSON array. Other covers
  // 50 to 150 units both ways, away from Go, so a finger can be over one without touching the
  // other.
  return R"([
    { "name": "Target", "components": [ { "type": "Probe" } ], "children": [ { "name": "Child" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Go", "components": [ { "type": "UiRect", "size": [200, 100] }, { "type": "Image" },
          { "type": "Button", "interactable": )" +
         std::string(interactable ? "true" : "false") + R"(, "onClick": )" + onClick + R"( } ] },
      { "name": "Other", "components": [ { "type": "UiRect", "anchor": "bottom-left", "size": [100, 100],
          "anchoredPosition": [50, 50] }, { "type": "Image" }, { "type": "Button" } ] } ] }
  ])";
}

// How many times the probe on /Target was poked, one "Poke" each.
std::vector<std::string> Pokes() {
  std::vector<std::string> pokes;
  for (const std::string& e : EventsOf("Target")) {
    if (e == "Poke") {
      pokes.push_back(e);
    }
  }
  return pokes;
}

// One case: a label for messages, the JSON object of a single bound call, and a test of whether
// its effect has happened.
struct BoundCall {
  const char* kind;
  const char* call;
  std::function<bool(Probe&)> reached;
};
// GoogleTest finds this by its name and argument types and prints the kind instead of the raw
// bytes of the struct.
void PrintTo(const BoundCall& b, std::ostream* out) {
  *out << b.kind;
}

class ButtonBinding : public UiFixture, public ::testing::WithParamInterface<BoundCall> {};

TEST_P(ButtonBinding, AClickReachesTheBoundOperationWithItsArgument) {
  const BoundCall& b = GetParam();
  Load(ButtonScene(std::string("[ ") + b.call + " ]"));
  Probe& probe = Get<Probe>("/Target");
  // This guards against a case that proves nothing: an argument equal to the probe's starting
  // value would pass without any click, so a new case needs a different value.
  EXPECT_FALSE(b.reached(probe)) << b.kind << ": before the click";
  TapOn("/Canvas/Go");
  EXPECT_TRUE(b.reached(probe)) << b.kind;
}

// The last case aims at the child, not the probe, so its check goes through the probe's owner to
// the child's own active flag.
INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonBinding,
    ::testing::Values(BoundCall{"none", R"({ "target": "/Target", "call": "Poke" })",
                                [](Probe&) { return Pokes() == std::vector<std::string>{"Poke"}; }},
                      BoundCall{"int", R"({ "target": "/Target", "call": "SetCount", "arg": 7 })",
                                [](Probe& p) { return p.count == 7; }},
                      BoundCall{"float", R"({ "target": "/Target", "call": "SetSpeed", "arg": 2.5 })",
                                [](Probe& p) { return p.speed == 2.5f; }},
                      BoundCall{"string", R"({ "target": "/Target", "call": "SetLabel", "arg": "Respawn" })",
                                [](Probe& p) { return p.label == "Respawn"; }},
                      BoundCall{"bool", R"({ "target": "/Target", "call": "SetFlag", "arg": true })",
                                [](Probe& p) { return p.flag; }},
                      BoundCall{"object", R"({ "target": "/Target", "call": "SetTarget", "arg": "/Target/Child" })",
                                [](Probe& p) { return p.target.Get() != nullptr && p.target->name == "Child"; }},
                      BoundCall{"an object switched on and off",
                                R"({ "target": "/Target/Child", "call": "SetActive", "arg": false })",
                                [](Probe& p) { return !p.Owner().Child(0).ActiveSelf(); }}));

TEST_F(UiFixture, BoundCallsRunInOrderThenTheListenersAddedByCode) {
  Load(ButtonScene(R"([ { "target": "/Target", "call": "SetCount", "arg": 1 },
                        { "target": "/Target", "call": "SetCount", "arg": 2 } ])"));
  // The start value of -1 can't come from the bound calls, so it tells a listener that never ran
  // from one that ran too early, which would see a count other than 2.
  int seen = -1;
  Get<Button>("/Canvas/Go").onClick.AddListener([&] { seen = Get<Probe>("/Target").count; });
  TapOn("/Canvas/Go");
  EXPECT_EQ(Get<Probe>("/Target").count, 2);
  EXPECT_EQ(seen, 2);
}

TEST_F(UiFixture, ANonInteractableButtonGetsNoClickAndShowsItsDisabledColour) {
  Load(ButtonScene(R"([ { "target": "/Target", "call": "Poke" } ])", false));
  Button& button = Get<Button>("/Canvas/Go");
  // The tint is brought up to date by a step, so one is needed after loading and again after
  // interactable changes.
  Step();
  EXPECT_EQ(Get<Image>("/Canvas/Go").tint, button.disabledColor);
  TapOn("/Canvas/Go");
  EXPECT_TRUE(Pokes().empty());
  // A disabled button still receives the hit, so a press on it does not fall through to whatever
  // lies behind.
  EXPECT_EQ(Ui().HitTest(RectOf("/Canvas/Go").Center()).receiver, &Object("/Canvas/Go")) << "it still covers";

  button.interactable = true; // as game code does
  Step();
  EXPECT_EQ(Get<Image>("/Canvas/Go").tint, button.normalColor);
  TapOn("/Canvas/Go");
  EXPECT_EQ(Pokes(), std::vector<std::string>{"Poke"});
}

TEST_F(UiFixture, AClickNeedsTheFingerToLiftOverTheButtonItCameDownOn) {
  Load(ButtonScene(R"([ { "target": "/Target", "call": "Poke" } ])"));
  int otherClicks = 0;
  Get<Button>("/Canvas/Other").onClick.AddListener([&] { ++otherClicks; });
  const glm::vec2 go = RectOf("/Canvas/Go").Center();
  const glm::vec2 other = RectOf("/Canvas/Other").Center();

  Press(go);
  EXPECT_EQ(Get<Image>("/Canvas/Go").tint, Get<Button>("/Canvas/Go").pressedColor);
  Move(other);
  Release(other);
  EXPECT_TRUE(Pokes().empty()) << "lifted elsewhere";
  EXPECT_EQ(otherClicks, 0) << "it did not come down there";

  Press(go);
  // Only the controls under the press and the release decide the click, so passing over Other in
  // between does not cancel it.
  Move(other);
  Move(go);
  Release(go);
  EXPECT_EQ(Pokes(), std::vector<std::string>{"Poke"}) << "slid off and back on";
  EXPECT_EQ(Get<Image>("/Canvas/Go").tint, Get<Button>("/Canvas/Go").normalColor);
}

TEST_F(UiFixture, AFaultInABoundCallIsLoggedAndTheGameGoesOn) {
  // The listener fails; the press after it still works.
  Load(ButtonScene(R"([ { "target": "/Target", "call": "Poke" } ])"));
  // The bound Poke runs before this listener, so both pokes are recorded although each click ends
  // in a throw. The log must hold one message per tap, which makes two.
  Get<Button>("/Canvas/Go").onClick.AddListener([] { throw std::out_of_range("panel 9 of 6"); });
  LogCapture log;
  TapOn("/Canvas/Go");
  TapOn("/Canvas/Go");
  EXPECT_EQ(Pokes(), (std::vector<std::string>{"Poke", "Poke"}));
  EXPECT_EQ(log.Count("OnPointerClick of Button on /Canvas/Go failed: panel 9 of 6"), 2u) << log.Joined();
}

} // namespace
} // namespace uitest
