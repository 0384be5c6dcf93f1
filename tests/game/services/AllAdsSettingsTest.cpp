// The ad controller: one per run, kept across scene changes; what it requests on which
// device; which network a show goes to; rewards granted on the main thread at the next
// frame, whatever thread earned them; the analytics events it forwards.
#include "game/services/AllAdsSettings.h"
#include "game/services/RewardReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AdThread.h"
#include "platform/services/AnalyticsClient.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using game::AllAdsSettings;
using services::AdOverlay;

std::string SceneWithAds(const char* name) {
  return testsupport::SceneOf(std::string(R"([ { "name": ")") + name +
                              R"(", "components": [ { "type": "AllAdsSettings", "isShowLogs": true,
                                 "settings": "settings/ads.json" } ] } ])");
}

// A test engine whose content holds the game's own ad settings and house ads.
std::unique_ptr<testsupport::TestEngine> EngineWithTheGamesAds() {
  auto test = std::make_unique<testsupport::TestEngine>();
  for (const char* path : {"settings/ads.json", "templates/ads/interstitial.json", "templates/ads/rewarded.json",
                           "templates/ads/banner.json", "textures/video/opening/feed_05.png"}) {
    std::ifstream in(testsupport::GameContent() / path, std::ios::binary);
    test->Write(path, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return test;
}

// Where a reward lands: the gameplay scene's part, counted, with the thread and frame
// it ran on.
class Revival : public engine::Component, public game::RewardReceiver {
public:
  int restarts = 0;
  std::thread::id thread;
  std::uint64_t frame = 0;
  void RestartFromLastCheckPoint() override {
    ++restarts;
    thread = std::this_thread::get_id();
    frame = engine::Time::FrameCount();
  }
};

// A run of the game's own ad settings on a device with `memory` MB.
class Ads : public ::testing::Test {
protected:
  void Start(int memory) {
    test = EngineWithTheGamesAds();
    engine::SystemInfo::SetSystemMemorySize(memory);
    test->SetScenes({{"Menu", SceneWithAds("Ads")}, {"Other", SceneWithAds("OtherAds")}});
    ASSERT_TRUE(test->engine->scenes.LoadNow(0));
    test->Step();
    engine::GameObject& object = engine::CreateObject("Revival");
    revival = &object.AddComponent<Revival>();
    game::RewardReceiver::Register(*revival);
  }
  AllAdsSettings& Controller() { return AllAdsSettings::Instance.Require(); }
  // Long enough for every load of the settings (2 s at most) to report, the secondary
  // network's placements too (loaded once the network has started).
  void LetAdsLoad() { test->Seconds(4.5); }
  AdOverlay* Overlay() { return engine::FindObjectOfType<AdOverlay>(); }
  // Runs until the ad on the screen has gone (it closes itself: no player here).
  void WatchToTheEnd() {
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_TRUE(test->StepUntil([&] { return Overlay() == nullptr; }, 30.0));
    test->Step(2); // its reports, then the main thread's part
  }
  void SkipAfter(double seconds) {
    ASSERT_NE(Overlay(), nullptr);
    test->Seconds(seconds);
    Overlay()->Close();
    test->Step(2);
  }

  std::unique_ptr<testsupport::TestEngine> test;
  Revival* revival = nullptr;
};

// The first controller stays through every scene change; the one the next scene brings
// along goes at once and the first one still serves.
TEST_F(Ads, TheFirstControllerOutlivesItsSceneAndLaterOnesGo) {
  Start(4096);
  AllAdsSettings* first = AllAdsSettings::Instance.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(test->engine->scenes.LoadNow(1));
  test->Step();
  EXPECT_EQ(AllAdsSettings::Instance.Get(), first);
  EXPECT_EQ(first->Owner().name, "Ads");
  EXPECT_EQ(engine::FindByExactName("OtherAds", engine::Search::IncludeInactive), nullptr);
}

TEST_F(Ads, LogsAnEventOnlyWhenItsLogsAreOnAndHandsEveryEventToTheAnalyticsClient) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  EXPECT_EQ(ads.dependencyStatus, 0) << "the analytics client checked its dependencies";
  engine::LogCapture log;
  ads.LogEvent("winlevel_2");
  ads.isShowLogs = false;
  ads.LogEvent("loselevel_2");
  ads.LogEvent("");
  EXPECT_TRUE(log.Contains("Logging an Event: winlevel_2")) << log.Joined();
  EXPECT_FALSE(log.Contains("loselevel_2")) << log.Joined();
  const auto& events = services::AnalyticsClient::Current().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "winlevel_2");
  EXPECT_EQ(events[1].name, "loselevel_2");
}

TEST_F(Ads, AnEventTheClientRefusesIsLoggedAndTheGameGoesOn) {
  Start(4096);
  engine::LogCapture log;
  EXPECT_NO_THROW(Controller().LogEvent(""));
  EXPECT_TRUE(log.Contains("Exception Generated an event name must have 1 to 100 bytes")) << log.Joined();
}

// What each device asks for: nothing at 600 MB or less; no rewarded ads and no secondary
// network at 1200 MB or less.
struct MemoryCase {
  int memory;
  bool startRequests;
  bool rewarded;
};

class MemoryTable : public Ads, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryTable, RequestsWhatTheDeviceCanHold) {
  const MemoryCase c = GetParam();
  Start(c.memory);
  AllAdsSettings& ads = Controller();
  EXPECT_EQ(ads.interstitialSplash != nullptr, c.startRequests);
  EXPECT_EQ(ads.bannerView != nullptr, c.startRequests);
  ads.initMainMenuADs();
  EXPECT_EQ(ads.interstitial != nullptr, c.startRequests);
  EXPECT_EQ(ads.RectBannerView != nullptr, c.startRequests);
  EXPECT_EQ(ads.rewardedAd != nullptr, c.rewarded);
  LetAdsLoad();
  EXPECT_EQ(ads.isBannerAdLoaded.load(), c.startRequests);
  EXPECT_EQ(ads.SecondaryNetwork().IsInitialized(), c.rewarded);
  EXPECT_EQ(ads.rewardedSecondaryBool.load(), c.rewarded) << "a loaded placement may be shown";
  // The watch-video button does nothing without rewarded ads.
  ads.ShowSecondaryThanPrimaryRewardedVideo();
  EXPECT_EQ(Overlay() != nullptr, c.rewarded);
}

INSTANTIATE_TEST_SUITE_P(Memory, MemoryTable,
                         ::testing::Values(MemoryCase{600, false, false}, MemoryCase{601, true, false},
                                           MemoryCase{1200, true, false}, MemoryCase{1201, true, true}));

// The low-memory reduction at the controller's start.
struct ReductionCase {
  int memory;
  int textureLimit;
  int pixelLights;
  bool smallScreen;
};

class ReductionTable : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReductionTable, LowersTexturesAndLightsOnSmallDevices) {
  const ReductionCase c = GetParam();
  const auto engine = EngineWithTheGamesAds();
  testsupport::TestEngine& test = *engine;
  engine::SystemInfo::SetSystemMemorySize(c.memory);
  engine::QualitySettings::SetQualityLevel(5);
  const int fullLights = engine::QualitySettings::PixelLightCount();
  ASSERT_GT(fullLights, 0);
  test.SetScenes({{"Splash", testsupport::SceneOf(R"([ { "name": "Ads",
      "components": [ { "type": "AllAdsSettings", "settings": "settings/ads.json" } ],
      "children": [ { "name": "Eye", "components": [ { "type": "Camera" } ] } ] } ])")}});
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  test.Step();
  EXPECT_EQ(engine::QualitySettings::TextureLimit(), c.textureLimit);
  EXPECT_EQ(engine::QualitySettings::PixelLightCount(), c.pixelLights < 0 ? fullLights : c.pixelLights);
  const auto screen = engine::DisplaySettings::CurrentResolution();
  auto* camera = engine::FindByExactName("Eye")->GetComponent<engine::Camera>();
  if (c.smallScreen) {
    EXPECT_EQ(screen.width, 854);
    EXPECT_EQ(screen.height, 480);
    EXPECT_TRUE(engine::DisplaySettings::FullScreen());
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.7777778f);
  } else {
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 720);
  }
}

INSTANTIATE_TEST_SUITE_P(Memory, ReductionTable,
                         ::testing::Values(ReductionCase{600, 3, 0, true}, ReductionCase{1199, 3, 0, true},
                                           ReductionCase{1200, 2, 0, false}, ReductionCase{2048, 2, 0, false},
                                           ReductionCase{2049, 0, -1, false}));

// Back to the loadout screen: its requests are made once a run.
TEST_F(Ads, ReturningToTheMenuRequestsNothingNew) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  ads.initMainMenuADs();
  LetAdsLoad();
  const auto* interstitial = ads.interstitial.get();
  const auto* rect = ads.RectBannerView.get();
  const auto* rewarded = ads.rewardedAd.get();
  const auto* splash = ads.interstitialSplash.get();
  const int rewardedLoads = ads.SecondaryNetwork().LoadRequests(ads.REWARDED_VIDEO_PLACEMENT);
  ASSERT_TRUE(test->engine->scenes.LoadNow(1));
  test->Step();
  ads.initMainMenuADs();
  ads.initLoadingADs();
  LetAdsLoad();
  EXPECT_EQ(ads.interstitial.get(), interstitial);
  EXPECT_EQ(ads.RectBannerView.get(), rect);
  EXPECT_EQ(ads.rewardedAd.get(), rewarded);
  EXPECT_EQ(ads.interstitialSplash.get(), splash);
  EXPECT_EQ(ads.SecondaryNetwork().LoadRequests(ads.REWARDED_VIDEO_PLACEMENT), rewardedLoads);
}

// The normal interstitial is asked for again once closed; the splash one never.
TEST_F(Ads, AClosedInterstitialIsRequestedAgainAndTheSplashOneIsNot) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  ads.initMainMenuADs();
  LetAdsLoad();
  ads.ShowSplashInterstitialAd();
  WatchToTheEnd();
  EXPECT_FALSE(ads.interstitialSplash->IsLoaded());
  ads.ShowSplashInterstitialAd();
  EXPECT_EQ(Overlay(), nullptr) << "the splash interstitial is shown once";

  ads.ShowInterstitialAd2();
  engine::LogCapture log;
  WatchToTheEnd();
  LetAdsLoad();
  // A new one was requested, and loaded (the object may take the old one's address).
  EXPECT_EQ(log.Count("InterstitialAd Loaded event"), 1u) << log.Joined();
  ads.ShowInterstitialAd2();
  EXPECT_NE(Overlay(), nullptr);
}

// The secondary network's rewarded video: skipped, it grants nothing and is not loaded
// again; watched to its end, it grants the reward and is loaded again.
TEST_F(Ads, ASkippedSecondaryRewardedVideoGrantsNothingAndACompletedOneGrantsAndReloads) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  ads.initMainMenuADs();
  LetAdsLoad();
  engine::Prefs().SetString("Reward", "Respawn");
  const std::string placement = ads.REWARDED_VIDEO_PLACEMENT;
  const int loads = ads.SecondaryNetwork().LoadRequests(placement);

  ads.ShowSecondaryThanPrimaryRewardedVideo();
  SkipAfter(2.0);
  EXPECT_EQ(revival->restarts, 0);
  EXPECT_EQ(ads.SecondaryNetwork().LoadRequests(placement), loads);

  // The start of the show set the flags again: the placement can be shown again.
  ASSERT_TRUE(ads.rewardedSecondaryBool);
  ads.ShowSecondaryThanPrimaryRewardedVideo();
  WatchToTheEnd();
  EXPECT_EQ(revival->restarts, 1);
  EXPECT_EQ(ads.SecondaryNetwork().LoadRequests(placement), loads + 1);
  EXPECT_TRUE(ads.rewardedAd->IsLoaded()) << "the primary rewarded ad was never used";
}

// The secondary network's video placement: watched to its end it is not loaded again, and
// it can still be shown, since every show start sets the flags; skipped, it is loaded again.
TEST_F(Ads, ACompletedVideoPlacementIsNotReloadedYetCanShowAgain) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  ads.initMainMenuADs();
  LetAdsLoad();
  const std::string placement = ads.VIDEO_PLACEMENT;
  const int loads = ads.SecondaryNetwork().LoadRequests(placement);
  ads.ShowSecondaryThanInterstitialAd();
  EXPECT_FALSE(ads.interstitialSecondaryBool) << "cleared when shown";
  WatchToTheEnd();
  EXPECT_EQ(ads.SecondaryNetwork().LoadRequests(placement), loads);
  ASSERT_TRUE(ads.interstitialSecondaryBool);
  ads.ShowSecondaryThanInterstitialAd();
  ASSERT_NE(Overlay(), nullptr) << "shown again";
  SkipAfter(3.5);
  EXPECT_EQ(ads.SecondaryNetwork().LoadRequests(placement), loads + 1);
}

// With the secondary network's flags down, the rewarded video comes from the primary
// network, and only "Respawn" grants anything.
struct RewardCase {
  const char* reward;
  int restarts;
};

class RewardTable : public Ads, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTable, OnlyRespawnGrantsAnything) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  ads.initMainMenuADs();
  LetAdsLoad();
  ads.rewardedSecondaryBool = false;
  engine::Prefs().SetString("Reward", GetParam().reward);
  engine::LogCapture log;
  ads.ShowSecondaryThanPrimaryRewardedVideo();
  WatchToTheEnd();
  EXPECT_EQ(revival->restarts, GetParam().restarts);
  EXPECT_TRUE(log.Contains("RewardedAdRewarded event received for ")) << log.Joined();
  EXPECT_TRUE(log.Contains("RewardedAd Reward received")) << log.Joined();
  // Closed, the primary rewarded ad is asked for again.
  LetAdsLoad();
  EXPECT_TRUE(ads.rewardedAd->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardTable,
                         ::testing::Values(RewardCase{"Respawn", 1}, RewardCase{"DoubleCoins", 0}, RewardCase{"", 0},
                                           RewardCase{"respawn", 0}));

// A primary rewarded video closed before its end grants nothing.
TEST_F(Ads, APrimaryRewardedVideoClosedEarlyGrantsNothing) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  ads.initMainMenuADs();
  LetAdsLoad();
  ads.rewardedSecondaryBool = false;
  engine::Prefs().SetString("Reward", "Respawn");
  ads.ShowSecondaryThanPrimaryRewardedVideo();
  SkipAfter(4.0);
  EXPECT_EQ(revival->restarts, 0);
}

// A reward earned on another thread: the report only queues it; the main thread grants
// it at its next frame, once.
TEST_F(Ads, ARewardEarnedOnAnotherThreadIsGrantedOnTheMainThreadAtTheNextFrame) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  engine::Prefs().SetString("Reward", "Respawn");
  std::thread network([&] { ads.HandleRewardEarned("Reward"); });
  network.join();
  EXPECT_EQ(revival->restarts, 0) << "nothing happens on the network's thread";
  EXPECT_EQ(ads.WaitingWork(), 1u);
  const std::uint64_t next = engine::Time::FrameCount() + 1;
  test->Step();
  EXPECT_EQ(revival->restarts, 1);
  EXPECT_EQ(revival->thread, std::this_thread::get_id());
  EXPECT_EQ(revival->frame, next);
  test->Step();
  EXPECT_EQ(revival->restarts, 1);
}

// Reports from several threads while the game runs its frames: each is granted once,
// on the main thread.
TEST_F(Ads, RewardsEarnedWhileTheGameRunsAreEachGrantedOnceOnTheMainThread) {
  Start(4096);
  AllAdsSettings& ads = Controller();
  engine::Prefs().SetString("Reward", "Respawn");
  constexpr int kEach = 25;
  std::atomic<int> sent{0};
  std::vector<std::thread> networks;
  for (int t = 0; t < 3; ++t) {
    networks.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        ads.HandleRewardEarned("Reward");
        ads.HandleBannerLoaded();
        ads.OnAdLoaded("video");
        ++sent;
        std::this_thread::yield();
      }
    });
  }
  while (sent < 3 * kEach) {
    test->Step();
  }
  for (std::thread& t : networks) {
    t.join();
  }
  test->Step();
  EXPECT_EQ(revival->restarts, 3 * kEach);
  EXPECT_EQ(revival->thread, std::this_thread::get_id());
  EXPECT_TRUE(ads.isBannerAdLoaded);
  EXPECT_TRUE(ads.interstitialSecondaryBool);
}

} // namespace
