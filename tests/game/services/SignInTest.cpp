// The sign-in scene: its loading bar, the name it stores and when it moves on; the name
// field, the sign-in result and the link button.
#include "StartScenesSupport.h"

#include "game/services/SignIn_Authentication.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/RecordingUrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/SignInService.h"

namespace startscenes {
namespace {

using game::SignIn_Authentication;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSlack = 3 * kFrame;

class SignIn : public StartScenes {
protected:
  SignIn_Authentication& Controller() const { return Get<SignIn_Authentication>("/SignIn_Authentication"); }
  float Fill() const { return Get<engine::Image>("/Canvas/LoadingPanel/Track/Fill").fillAmount; }
  std::string Percent() const { return Get<engine::Text>("/Canvas/LoadingPanel/Percent").GetText(); }
  std::string Name() const { return prefs->GetString("playerName"); }
};

// A launch left alone: the bar fills from about 1 s to about 23.5 s, "Player" is stored
// about 1 s later with the id, and the consent scene loads 2 s after that.
TEST_F(SignIn, ALaunchLeftAloneStoresPlayerAndMovesOnAfterTheBar) {
  Open(1);
  test.Step(1);
  EXPECT_TRUE(Object("/Canvas/LoadingPanel").ActiveSelf());
  EXPECT_EQ(Percent(), "00 %");
  EXPECT_TRUE(engine::DisplaySettings::KeepScreenAwake());

  const double started = TimeWhen([&] { return Controller().loadingStarted; }, 2.0);
  EXPECT_NEAR(started, 1.0, kSlack);
  const double stopped = TimeWhen([&] { return !Controller().loadingStarted; }, 30.0);
  EXPECT_NEAR(stopped, 23.5, kSlack);
  EXPECT_NEAR(Fill(), 0.9f, 0.002f);
  EXPECT_EQ(Percent(), "90%");
  EXPECT_EQ(Name(), "") << "nothing stored while the bar fills";

  const double stored = TimeWhen([&] { return !Name().empty(); }, 3.0);
  EXPECT_NEAR(stored, 24.5, kSlack);
  EXPECT_EQ(Name(), "Player");
  EXPECT_EQ(prefs->GetString("playerID"), "wildRook");
  EXPECT_EQ(Active(), 1);
  const double left = TimeWhen([&] { return Active() == 2; }, 3.0);
  EXPECT_NEAR(left, 26.5, kSlack);
}

// The percentage under the bar, to the nearest whole number with two digits at least.
TEST_F(SignIn, ThePercentageHasTwoDigitsAtLeast) {
  Open(1);
  const std::vector<std::pair<double, std::string>> shown = {
      {2.75, "07%"}, {5.0, "16%"}, {12.0, "44%"}, {22.25, "85%"}};
  for (const auto& [at, text] : shown) {
    ASSERT_TRUE(test.StepUntil([&, at = at] { return Now() >= at; }, 30.0));
    EXPECT_EQ(Percent(), text) << "at " << at << " s (fill " << Fill() << ")";
  }
}

// A name confirmed while the bar fills is stored at once and the consent scene loads 2 s
// after the press; the scene change ends the loading routine, so "Player" never
// overwrites it here.
TEST_F(SignIn, ATypedNameConfirmedEarlyIsStoredAndLeaves2sLater) {
  Open(1);
  test.Seconds(5.0);
  auto& field = Get<engine::InputField>("/Canvas/LoginPanel/Name");
  auto& roger = Get<engine::Button>("/Canvas/LoginPanel/Roger");
  EXPECT_FALSE(roger.IsInteractable()) << "nothing typed yet";
  const std::string typed = "'); DROP TABLE prefs;--";
  field.SetText(typed);
  EXPECT_EQ(Get<engine::Text>("/Canvas/LoginPanel/Roster/Result").GetText(), typed);
  ASSERT_TRUE(roger.IsInteractable());
  const double pressed = Now();
  roger.Press();
  EXPECT_EQ(Name(), typed) << "stored as it was typed";
  EXPECT_EQ(prefs->GetString("playerID"), "wildRook");
  const double left = TimeWhen([&] { return Active() == 2; }, 3.0);
  EXPECT_NEAR(left - pressed, 2.0, kSlack);
  EXPECT_EQ(Name(), typed);
}

// Any change offers the roger button, an emptied field too.
TEST_F(SignIn, AnEmptiedNameStillOffersRoger) {
  Open(1);
  test.Step(1);
  auto& field = Get<engine::InputField>("/Canvas/LoginPanel/Name");
  field.SetText("R");
  field.SetText("");
  EXPECT_TRUE(Get<engine::Button>("/Canvas/LoginPanel/Roger").IsInteractable());
  EXPECT_EQ(Get<engine::Text>("/Canvas/LoginPanel/Roster/Result").GetText(), "");
}

TEST_F(SignIn, ASignedInAccountsNameAndPictureAreKept) {
  services::SignInService::Current().SetAccountSource([] {
    return services::SignInService::LocalAccount{"rook", "Sam Rook"};
  });
  Open(1);
  test.Seconds(3.0);
  Get<engine::Button>("/Canvas/LoginPanel/SignIn").Press();
  test.Step(2);
  EXPECT_EQ(Name(), "Sam Rook");
  EXPECT_EQ(prefs->GetString("playerID"), "") << "only a typed or default name has the fixed id";
  ASSERT_NE(SignIn_Authentication::playerImage.Get(), nullptr);
  const auto picture = SignIn_Authentication::playerImage.Get();
  ASSERT_TRUE(test.StepUntil([&] { return Active() == 2; }, 2.5));
  EXPECT_EQ(SignIn_Authentication::playerImage.Get(), picture) << "kept for the later scenes";
}

// A failed sign-in shows the error panel for 2 s; the loading routine goes on and
// stores "Player" as ever.
TEST_F(SignIn, AFailedSignInShowsTheErrorFor2s) {
  services::SignInService::Current().SetAccountSource([] { return std::nullopt; });
  Open(1);
  test.Seconds(3.0);
  Get<engine::Button>("/Canvas/LoginPanel/SignIn").Press();
  test.Step(2);
  EXPECT_TRUE(Object("/Canvas/ErrorPanel").ActiveSelf());
  const double shown = Now();
  const double hidden = TimeWhen([&] { return !Object("/Canvas/ErrorPanel").ActiveSelf(); }, 3.0);
  EXPECT_NEAR(hidden - shown, 2.0, kSlack);
  EXPECT_EQ(Name(), "");
  ASSERT_TRUE(test.StepUntil([&] { return Active() == 2; }, 30.0));
  EXPECT_EQ(Name(), "Player");
}

TEST_F(SignIn, TheLinkButtonOpensThePolicyPageInTheBrowser) {
  auto opener = std::make_shared<engine::RecordingUrlOpener>();
  engine::Application::SetUrlOpener(opener);
  Open(1);
  test.Step(1);
  Get<engine::Button>("/Canvas/PrivacyLink").Press();
  ASSERT_EQ(opener->Requests().size(), 1u);
  EXPECT_EQ(opener->Requests().front().rfind("https://", 0), 0u) << opener->Requests().front();
  Controller().OpenURL("file:///etc/passwd");
  EXPECT_EQ(opener->Requests().size(), 1u) << "only web pages open";
}

} // namespace
} // namespace startscenes
