#pragma once

#include "game/services/AdSettings.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextAsset.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"
#include "platform/services/SecondaryAdListener.h"
#include "platform/services/SecondaryAdNetwork.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game {

// The game's one ad and analytics controller, kept across scene changes: the first one
// created registers as `Instance` and survives every scene change; any later one
// destroys its own object and takes no part. It starts the two ad networks and the
// analytics client, asks for ads ahead of time (at its start, and once the loadout
// screen opens), and offers the rest of the game show operations that pick whichever
// network has an ad ready; an ad that is not ready is simply not shown. It hands a
// finished rewarded video's reward to the gameplay scene and sends analytics events.
//
// The networks and the analytics client report on their own thread. There the
// controller only sets its flags (atomics) and writes its messages; whatever touches
// the game (a new request after a close, granting a reward, loading the secondary
// placements) goes onto a queue that the main thread empties at its next frame.
//
// Its identifiers and placements are settings (`settings`, content/settings/ads.json);
// a debug build takes the networks' test identifiers from there.
class AllAdsSettings : public engine::Component, private services::SecondaryAdListener {
public:
  static void Describe(engine::TypeDescription<AllAdsSettings>& d);
  AllAdsSettings();
  ~AllAdsSettings() override;

  // The live controller.
  static inline engine::ClassWide<engine::Ref<AllAdsSettings>> Instance{engine::KeptFor::Engine};
  // The splash interstitial was shown this run (set by the loadout screen).
  static inline engine::ClassWide<bool> showinterstitialOncef{false, engine::KeptFor::Engine};
  // Flags that nothing reads.
  static inline engine::ClassWide<bool> showdogpanelonce{false, engine::KeptFor::Engine};
  static inline engine::ClassWide<bool> showpopuponce{false, engine::KeptFor::Engine};
  static inline engine::ClassWide<bool> initadsonce{false, engine::KeptFor::Engine};

  // The secondary network's placements may be shown (set by a loaded placement and by
  // the start of any show; cleared when the game shows one).
  std::atomic<bool> interstitialSecondaryBool{false};
  std::atomic<bool> rewardedSecondaryBool{false};
  // Authored: write the controller's diagnostic messages.
  bool isShowLogs = false;
  // True in a debug build: the networks' test ads.
  bool isTestAds = false;
  // The analytics client's dependency check: 7 until it reports, 0 when available.
  std::atomic<int> dependencyStatus{7};

  std::unique_ptr<services::BannerView> bannerView;
  std::unique_ptr<services::BannerView> RectBannerView;
  std::unique_ptr<services::InterstitialAd> interstitial;
  std::unique_ptr<services::InterstitialAd> interstitialSplash;
  std::unique_ptr<services::RewardedAd> rewardedAd;

  // From the settings.
  std::string appId, BannerAdUnitId, RectBannerAdUnitId, interstitialAdUnitId, interstitialAdUnitIdSplash,
      rewardedAdUnitId;
  std::string secondaryGameId;
  std::string VIDEO_PLACEMENT, REWARDED_VIDEO_PLACEMENT;
  int bannerAdPosition = 0;
  int RectBannerAdPosition = 0;

  std::atomic<bool> isBannerAdLoaded{false};
  std::atomic<bool> isRectBannerAdLoaded{false};
  bool requestingLoadingAdsOnce = false;
  bool requestingMainMenuAdsOnce = false;

  // Authored: the settings file.
  engine::Asset<engine::TextAsset> settings;

  // The loadout screen's requests, once a run.
  void initMainMenuADs();
  void initLoadingADs();

  void ShowBannerAd(int position);
  void HideBannerAd();
  void ShowRectBannerAd(int position);
  void HideRectBannerAd();
  void showBannerADf();
  void showRectangleADf();
  void ShowSplashInterstitialAd();
  void ShowInterstitialAd2();
  // The normal interstitial if one has loaded, else the secondary network's video
  // (pausing, a won mission).
  void ShowInterstitialThanSecondaryAd();
  // The secondary network's video if it may be shown, else the normal interstitial (a
  // failed mission).
  void ShowSecondaryThanInterstitialAd();
  // The secondary network's rewarded video if it may be shown, else the primary
  // rewarded ad (the revive offer, after "Reward" was written).
  void ShowSecondaryThanPrimaryRewardedVideo();
  void ShowRewardedAd();
  // Sends the analytics event `name`, without parameters.
  void LogEvent(const std::string& name);
  // A rewarded video was watched to its end: "Reward" = "Respawn" brings the soldier
  // back at the last checkpoint; any other reward grants nothing.
  void GrantReward();

  void RequestBannerAd(int position);
  void RequestRectBannerAd(int position);
  void RequestInterstitialAd2();
  void RequestSplashInterstitialAd();
  void RequestRewardedAd();

  // The secondary network, once the menu has started it.
  services::SecondaryAdNetwork& SecondaryNetwork() { return *secondary; }

  // What the run asked for so far: the analytics events, and the show operations the
  // game called ("ShowInterstitialThanSecondaryAd", ...), each in order.
  const std::vector<std::string>& LoggedEvents() const { return loggedEvents; }
  const std::vector<std::string>& AdRequests() const { return adRequests; }

  // Hands `work` to the main thread, which runs it at its next frame. From any thread.
  void RunOnMainThread(std::function<void()> work);
  // The work waiting for the main thread.
  std::size_t WaitingWork() const;

  // The networks' reports, as they arrive on the networks' thread (public for tests,
  // which send them from threads of their own).
  void HandleBannerLoaded();
  void HandleBannerFailed(const std::string& message);
  void HandleRectBannerLoaded();
  void HandleRectBannerFailed(const std::string& message);
  void HandleInterstitialLoaded();
  void HandleInterstitialFailed(const std::string& message);
  void HandleInterstitialClosed();
  void HandleSplashLoaded();
  void HandleSplashFailed(const std::string& message);
  void HandleSplashClosed();
  void HandleRewardedLoaded();
  void HandleRewardedFailedToShow(const std::string& message);
  void HandleRewardEarned(const std::string& type);
  void HandleRewardedClosed();
  void HandleDependencyStatus(int status);
  // The secondary network's reports.
  void OnInitializationComplete() override;
  void OnInitializationFailed(services::SecondaryInitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, services::SecondaryLoadError error,
                        const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowFailure(const std::string& placementId, services::SecondaryShowError error,
                     const std::string& message) override;
  void OnShowComplete(const std::string& placementId, services::SecondaryShowCompletionState state) override;

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  void ReadSettings();
  void AnalyticsInitialization();
  void Message(const std::string& text) const;
  // Every message of the secondary network is written, whatever `isShowLogs` says.
  static void Note(const std::string& text);
  bool SecondaryInitialised() const { return secondary && secondary->IsInitialized(); }

  // The queue to the main thread comes first so that it outlives the networks, whose
  // reports may still be pushing onto it as they go.
  mutable std::mutex queueMutex;
  std::vector<std::function<void()>> mainThreadWork;
  bool registered = false;
  std::vector<std::string> loggedEvents;
  std::vector<std::string> adRequests;
  AdSettings adSettings;
  std::unique_ptr<services::SecondaryAdNetwork> secondary;
};

} // namespace game
