// The ad controller: one per run, kept across scene changes; its event log.
#include "game/services/AllAdsSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using game::AllAdsSettings;

std::string SceneWithAds(const char* name) {
  return testsupport::SceneOf(std::string(R"([ { "name": ")") + name +
                              R"(", "components": [ { "type": "AllAdsSettings", "isShowLogs": true } ] } ])");
}

// The first controller stays through every scene change; the one the next scene brings
// along goes at once and the first one still serves.
TEST(AllAdsSettings, TheFirstControllerOutlivesItsSceneAndLaterOnesGo) {
  testsupport::TestEngine test;
  test.SetScenes({{"Splash", SceneWithAds("Ads")}, {"Menu", SceneWithAds("MenuAds")}});
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  AllAdsSettings* first = AllAdsSettings::Instance.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(test.engine->scenes.LoadNow(1));
  test.Step();
  EXPECT_EQ(AllAdsSettings::Instance.Get(), first);
  EXPECT_EQ(first->Owner().name, "Ads");
  EXPECT_EQ(engine::FindByExactName("MenuAds", engine::Search::IncludeInactive), nullptr);
}

TEST(AllAdsSettings, LogsAnEventOnlyWhenItsLogsAreOn) {
  testsupport::TestEngine test;
  test.SetScenes({{"Splash", SceneWithAds("Ads")}});
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  AllAdsSettings& ads = AllAdsSettings::Instance.Require();
  engine::LogCapture log;
  ads.LogEvent("winlevel_2");
  ads.isShowLogs = false;
  ads.LogEvent("loselevel_2");
  EXPECT_TRUE(log.Contains("Logging an Event: winlevel_2")) << log.Joined();
  EXPECT_FALSE(log.Contains("loselevel_2")) << log.Joined();
}

} // namespace
