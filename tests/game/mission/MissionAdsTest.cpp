// The mission's requests to the ad controller: they reach the run's controller, and are
// dropped without one.
#include "game/mission/MissionAds.h"
#include "game/services/AllAdsSettings.h"
#include "platform/engine/Log.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace missiontest {
namespace {

// The controller comes from the scene text and has its logging switched on, because the captured
// log is the evidence that the event arrived. The interstitial request is made on the same
// controller, but its result is not checked.
TEST(MissionAds, EventsReachTheRunsAdController) {
  testsupport::TestEngine test;
  testsupport::LoadScene(*test.engine, testsupport::SceneOf(R"([ { "name": "Ads", "components": [
      { "type": "AllAdsSettings", "isShowLogs": true } ] } ])"));
  game::MissionAds ads;
  engine::LogCapture log;
  ads.LogEvent("winlevel_2");
  ads.ShowInterstitialThanSecondaryAd();
  EXPECT_TRUE(log.Contains("Logging an Event: winlevel_2")) << log.Joined();
}

// No scene is loaded, so the controller instance is empty, which is asserted first. The requests
// must then return without throwing, and the event name must not turn up in the log.
TEST(MissionAds, WithoutAControllerEveryRequestIsDropped) {
  testsupport::TestEngine test;
  ASSERT_FALSE(game::AllAdsSettings::Instance);
  game::MissionAds ads;
  engine::LogCapture log;
  EXPECT_NO_THROW(ads.ShowInterstitialThanSecondaryAd());
  EXPECT_NO_THROW(ads.ShowSecondaryThanInterstitialAd());
  EXPECT_NO_THROW(ads.ShowSecondaryThanPrimaryRewardedVideo());
  EXPECT_NO_THROW(ads.LogEvent("loselevel_2"));
  EXPECT_FALSE(log.Contains("loselevel_2")) << log.Joined();
}

} // namespace
} // namespace missiontest
