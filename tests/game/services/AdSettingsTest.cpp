// The ad settings file: every identifier read, the test ones taken by a debug build, and
// a mistake in the file refused with its name rather than turning an ad off quietly.
#include "game/services/AdSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using game::AdSettings;

// The identifiers from the file are checked before UseTestIdentifiers, which overwrites them in
// place. The test block names four units only; the rectangle and the splash have none of their own
// and borrow from the banner and the interstitial.
TEST(AdSettings, ReadsTheIdentifiersAndTakesTheTestOnesInADebugBuild) {
  AdSettings s = AdSettings::Parse(R"({ "appId": "app", "bannerAdUnitId": "b", "rectBannerAdUnitId": "r",
      "interstitialAdUnitId": "i", "interstitialAdUnitIdSplash": "s", "rewardedAdUnitId": "w",
      "test": { "appId": "tapp", "bannerAdUnitId": "tb", "interstitialAdUnitId": "ti", "rewardedAdUnitId": "tw" },
      "secondaryGameId": "g", "videoPlacement": "v", "rewardedVideoPlacement": "rv",
      "bannerAdPosition": 3, "rectBannerAdPosition": 1,
      "houseAds": { "fillRate": 0.5, "rewardedDuration": 7, "bannerTopInset": 88 } })",
                                   "ads.json");
  EXPECT_EQ(s.rectBannerAdUnitId, "r");
  EXPECT_EQ(s.interstitialAdUnitIdSplash, "s");
  EXPECT_EQ(s.rewardedVideoPlacement, "rv");
  EXPECT_EQ(s.bannerAdPosition, 3);
  EXPECT_EQ(s.houseAds.fillRate, 0.5);
  EXPECT_EQ(s.houseAds.rewardedDuration, 7.0);
  EXPECT_EQ(s.houseAds.bannerTopInset, 88.0);
  // The house ads block above leaves this setting out, so 5 comes from the defaults and not from
  // the file.
  EXPECT_EQ(s.houseAds.interstitialDuration, 5.0) << "what is left out keeps its default";
  s.UseTestIdentifiers();
  EXPECT_EQ(s.appId, "tapp");
  EXPECT_EQ(s.bannerAdUnitId, "tb");
  EXPECT_EQ(s.rectBannerAdUnitId, "tb") << "the rectangle takes the banner's test unit";
  EXPECT_EQ(s.interstitialAdUnitId, "ti");
  EXPECT_EQ(s.interstitialAdUnitIdSplash, "ti") << "the splash takes the interstitial's test unit";
  EXPECT_EQ(s.rewardedAdUnitId, "tw");
  EXPECT_EQ(s.secondaryGameId, "g") << "the secondary network runs in test mode instead";
}

// A settings text that must be refused, and a part of the message that has to say why.
struct Mistake {
  const char* text;
  const char* says;
};

class AdSettingsMistakes : public ::testing::TestWithParam<Mistake> {};

// Passes only if Parse throws a runtime_error whose message contains the expected words. They are
// searched for inside the message, so whatever else it says, such as the file's name, may surround
// them.
TEST_P(AdSettingsMistakes, AreRefusedByName) {
  try {
    AdSettings::Parse(GetParam().text, "settings/ads.json");
    // Reached only when the text was accepted. FAIL records the failure and returns, so the catch
    // below does not take it for a refusal.
    FAIL() << "accepted " << GetParam().text;
  } catch (const std::runtime_error& ex) {
    EXPECT_NE(std::string(ex.what()).find(GetParam().says), std::string::npos) << ex.what();
  }
}

// Names are matched to the letter, so "bannerAdUnitID" is unknown, and a name valid at the top
// level can still be unknown inside "test". Values are checked for type, for range (a fill rate of
// 2 is above 1) and against each other (a longest delay of 1 is below a shortest of 3). The last
// text breaks off in the middle, and there the message need only begin its complaint with the name
// handed to Parse.
INSTANTIATE_TEST_SUITE_P(
    Files, AdSettingsMistakes,
    ::testing::Values(Mistake{R"({ "bannerAdUnitID": "b" })", "unknown setting \"bannerAdUnitID\""},
                      Mistake{R"({ "bannerAdPosition": "top" })", "\"bannerAdPosition\" should be a whole number"},
                      Mistake{R"({ "appId": 7 })", "\"appId\" should be a text"},
                      Mistake{R"({ "test": { "rectBannerAdUnitId": "x" } })", "unknown setting \"rectBannerAdUnitId\""},
                      Mistake{R"({ "houseAds": { "fillRate": 2 } })", "\"fillRate\" should be a chance from 0 to 1"},
                      Mistake{R"({ "houseAds": { "minLoadDelay": 3, "maxLoadDelay": 1 } })",
                              "\"maxLoadDelay\" should be at least minLoadDelay"},
                      Mistake{R"({ "houseAds": { "rewardedDuration": -1 } })", "\"rewardedDuration\" should be"},
                      Mistake{R"([1, 2])", "the settings should be an object"},
                      Mistake{R"({ "appId": )", "settings/ads.json: "}));

} // namespace
