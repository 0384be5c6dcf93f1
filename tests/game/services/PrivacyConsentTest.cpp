// The consent scene: asked once, asked again after a close, and the loading screen.
#include "StartScenesSupport.h"

#include "game/services/privacyPolicy.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"

namespace startscenes {
namespace {

constexpr double kSlack = 3.0 / 60.0;

class Consent : public StartScenes {
protected:
  bool Shown(const std::string& path) const { return Object(path).ActiveInHierarchy(); }
  game::privacyPolicy& Controller() const { return Get<game::privacyPolicy>("/privacyPolicy"); }
};

struct Answer {
  const char* what;
  int consentBefore;
  const char* button; // pressed on the panel
  int consentAfter;
};

void PrintTo(const Answer& a, std::ostream* os) {
  *os << a.what;
}

class ConsentAnswer : public Consent, public ::testing::WithParamInterface<Answer> {};

// A new player sees the panel 2 s in; either answer loads the menu 5 s after the press,
// and only agree records the consent.
TEST_P(ConsentAnswer, LoadsTheMenu5sAfterThePress) {
  const Answer& a = GetParam();
  prefs->SetInt("privacy", a.consentBefore);
  prefs->SetString("playerName", "Rook");
  Open(2);
  test.Step(1);
  EXPECT_EQ(prefs->GetString("playerName"), "Player");
  EXPECT_TRUE(Shown("/Canvas/BG"));
  EXPECT_FALSE(Shown("/Canvas/PrivacyPanel"));
  const double asked = TimeWhen([&] { return Shown("/Canvas/PrivacyPanel"); }, 3.0);
  EXPECT_NEAR(asked, 2.0, kSlack);
  EXPECT_FALSE(Shown("/Canvas/BG"));
  EXPECT_FALSE(Shown("/Canvas/LoadingPanel"));
  test.Seconds(1.0);
  Get<engine::Button>(std::string("/Canvas/PrivacyPanel/") + a.button).Press();
  const double pressed = Now();
  EXPECT_EQ(prefs->GetInt("privacy"), a.consentAfter);
  EXPECT_TRUE(Shown("/Canvas/LoadingPanel"));
  EXPECT_EQ(prefs->GetInt("rectset"), 1);
  const double left = TimeWhen([&] { return Active() == 3; }, 6.0);
  EXPECT_NEAR(left - pressed, 5.0, kSlack);
  EXPECT_EQ(prefs->GetInt("privacy"), a.consentAfter);
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentAnswer,
                         ::testing::Values(Answer{"agree", 0, "Agree", 1}, Answer{"close", 0, "Close", 0}));

// Closing without agreeing asks again on the next launch.
TEST_F(Consent, ClosingAsksAgainOnTheNextLaunch) {
  Open(2);
  ASSERT_TRUE(test.StepUntil([&] { return Shown("/Canvas/PrivacyPanel"); }, 3.0));
  Get<engine::Button>("/Canvas/PrivacyPanel/Close").Press();
  ASSERT_TRUE(test.StepUntil([&] { return Active() == 3; }, 6.0));
  Open(2);
  EXPECT_TRUE(test.StepUntil([&] { return Shown("/Canvas/PrivacyPanel"); }, 3.0));
}

// A returning player never sees the panel: the loading screen comes 2 s in, its bar at
// half speed, and the menu 7 s after the scene started.
TEST_F(Consent, AReturningPlayerReachesTheMenu7sInWithoutThePanel) {
  prefs->SetInt("privacy", 1);
  Open(2);
  const float pace = Get<engine::Tween>("/Canvas/LoadingPanel/Track/Bar").duration;
  bool panelSeen = false;
  const double loading = TimeWhen(
      [&] {
        panelSeen = panelSeen || Shown("/Canvas/PrivacyPanel");
        return Shown("/Canvas/LoadingPanel");
      },
      3.0);
  EXPECT_NEAR(loading, 2.0, kSlack);
  EXPECT_EQ(prefs->GetInt("rectset"), 1);
  EXPECT_FLOAT_EQ(Get<engine::Tween>("/Canvas/LoadingPanel/Track/Bar").duration, pace * 2.0f);
  const double left = TimeWhen(
      [&] {
        if (Active() == 3) {
          return true;
        }
        panelSeen = panelSeen || Shown("/Canvas/PrivacyPanel");
        return false;
      },
      6.0);
  EXPECT_FALSE(panelSeen);
  EXPECT_NEAR(left, 7.0, kSlack);
}

// Agree with the consent already given (the panel's agree called again) keeps it at 1
// and loads as usual.
TEST_F(Consent, AgreeWhenAlreadyGivenStaysOne) {
  prefs->SetInt("privacy", 1);
  Open(2);
  test.Step(1);
  Controller().OnAgreeButton();
  EXPECT_EQ(prefs->GetInt("privacy"), 1);
  EXPECT_TRUE(Shown("/Canvas/LoadingPanel"));
  EXPECT_TRUE(test.StepUntil([&] { return Active() == 3; }, 5.5));
  EXPECT_EQ(prefs->GetInt("privacy"), 1);
}

} // namespace
} // namespace startscenes
