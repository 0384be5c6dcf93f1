/*
 * Carries the game's ads from request to reward. OnCreate keeps the first instance, reads the
 * settings and builds the secondary network; OnStart asks for the loading ads and initMainMenuADs
 * for the rest, each set once and by memory size. The show methods put up only what is ready, and
 * some fall back from one network to the other. Reports arrive on the networks' thread, so
 * whatever replaces an ad or grants a reward is queued with RunOnMainThread and run by OnUpdate.
 */
#include "game/services/AllAdsSettings.h"

#include "game/data/PrefKeys.h"
#include "game/services/LowMemoryReduction.h"
#include "game/services/RewardReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/services/AdPosition.h"
#include "platform/services/AdThread.h"
#include "platform/services/AnalyticsClient.h"

#include <exception>

namespace game {
namespace {

// Below these sizes of system memory (MB) a device gets no ads at all, or no rewarded
// ads and no secondary network.
constexpr int kAdsMemoryMB = 600;
constexpr int kRewardedMemoryMB = 1200;

// True when NDEBUG is not defined; it decides the test identifiers and the test flag handed to the
// secondary network.
constexpr bool kDebugBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif

using services::AdPositionFromCode;

} // namespace

void AllAdsSettings::Describe(engine::TypeDescription<AllAdsSettings>& d) {
  d.Field("isShowLogs", &AllAdsSettings::isShowLogs);
  d.Field("settings", &AllAdsSettings::settings);
  d.Operation("ShowBannerAd", &AllAdsSettings::ShowBannerAd);
  d.Operation("HideBannerAd", &AllAdsSettings::HideBannerAd);
  d.Operation("ShowRectBannerAd", &AllAdsSettings::ShowRectBannerAd);
  d.Operation("HideRectBannerAd", &AllAdsSettings::HideRectBannerAd);
  d.Operation("showBannerADf", &AllAdsSettings::showBannerADf);
  d.Operation("showRectangleADf", &AllAdsSettings::showRectangleADf);
  d.Operation("ShowSplashInterstitialAd", &AllAdsSettings::ShowSplashInterstitialAd);
  d.Operation("ShowInterstitialAd2", &AllAdsSettings::ShowInterstitialAd2);
  d.Operation("ShowInterstitialThanSecondaryAd", &AllAdsSettings::ShowInterstitialThanSecondaryAd);
  d.Operation("ShowSecondaryThanInterstitialAd", &AllAdsSettings::ShowSecondaryThanInterstitialAd);
  d.Operation("ShowSecondaryThanPrimaryRewardedVideo", &AllAdsSettings::ShowSecondaryThanPrimaryRewardedVideo);
  d.Operation("ShowRewardedAd", &AllAdsSettings::ShowRewardedAd);
  d.Operation("LogEvent", &AllAdsSettings::LogEvent);
}
REGISTER_COMPONENT(AllAdsSettings);

AllAdsSettings::AllAdsSettings() = default;

AllAdsSettings::~AllAdsSettings() = default;

// For messages that isShowLogs can silence; Note below writes whatever that switch says.
void AllAdsSettings::Message(const std::string& text) const {
  if (isShowLogs) {
    engine::Log::Info(text);
  }
}

void AllAdsSettings::Note(const std::string& text) {
  engine::Log::Info(text);
}

// Callable from any thread. The work runs in a later OnUpdate, in the order it was queued.
void AllAdsSettings::RunOnMainThread(std::function<void()> work) {
  std::lock_guard lock(queueMutex);
  mainThreadWork.push_back(std::move(work));
}

std::size_t AllAdsSettings::WaitingWork() const {
  std::lock_guard lock(queueMutex);
  return mainThreadWork.size();
}

void AllAdsSettings::OnUpdate() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queueMutex);
    // The list is taken under the lock but run outside it. Work that calls RunOnMainThread would
    // otherwise wait on a mutex its own thread holds; what it queues now runs at the next update.
    work.swap(mainThreadWork);
  }
  for (auto& run : work) {
    run();
  }
}

// ---- creation and start ----

void AllAdsSettings::OnCreate() {
  isTestAds = kDebugBuild;
  // A later copy, as from a scene loaded again, destroys its own object and leaves before
  // `registered` is set, so its OnStart asks for no ads.
  if (Instance) {
    engine::Destroy(&Owner());
    return;
  }
  Instance = this;
  registered = true;
  engine::KeepAcrossScenes(Owner());
  // The order matters: read the file, swap in the test identifiers, then copy into the fields the
  // requests use. Swapping after the copy would leave a debug build asking for live units. A file
  // that Parse refuses throws out of OnCreate, because this call stands outside the try below.
  ReadSettings();
  if (isTestAds) {
    adSettings.UseTestIdentifiers();
  }
  appId = adSettings.appId;
  BannerAdUnitId = adSettings.bannerAdUnitId;
  RectBannerAdUnitId = adSettings.rectBannerAdUnitId;
  interstitialAdUnitId = adSettings.interstitialAdUnitId;
  interstitialAdUnitIdSplash = adSettings.interstitialAdUnitIdSplash;
  rewardedAdUnitId = adSettings.rewardedAdUnitId;
  secondaryGameId = adSettings.secondaryGameId;
  VIDEO_PLACEMENT = adSettings.videoPlacement;
  REWARDED_VIDEO_PLACEMENT = adSettings.rewardedVideoPlacement;
  bannerAdPosition = adSettings.bannerAdPosition;
  RectBannerAdPosition = adSettings.rectBannerAdPosition;

  // The primary network needs nothing more than its house-ad presentation; whether a
  // player is there to close the ads is the program's to say.
  services::AdThread& thread = services::AdThread::Current();
  // The assignment below replaces the whole presentation, so the value already set is kept aside
  // and put back afterwards.
  const bool closesItself = thread.presentation.closesItself;
  thread.presentation = adSettings.houseAds;
  thread.presentation.closesItself = closesItself;
  // Built here, once the placement names are known, but not started: initMainMenuADs does that,
  // and only with enough memory. The flag marks the rewarded placement.
  secondary = std::make_unique<services::SecondaryAdNetwork>(
      std::vector<services::SecondaryAdNetwork::Placement>{{VIDEO_PLACEMENT, false}, {REWARDED_VIDEO_PLACEMENT, true}});
  // Analytics is optional: if it throws, the ads carry on, and the failure is seen only with
  // isShowLogs on.
  try {
    AnalyticsInitialization();
  } catch (const std::exception& ex) {
    Message(std::string("Exception Generated ") + ex.what());
  }
}

void AllAdsSettings::ReadSettings() {
  // Without a settings file adSettings keeps its defaults.
  if (settings.Get() == nullptr) {
    return;
  }
  adSettings = AdSettings::Parse(settings->Text(), settings.Path());
}

void AllAdsSettings::AnalyticsInitialization() {
  services::AnalyticsClient& analytics = services::AnalyticsClient::Current();
  // Reported on the networks' thread: only the status, the collection switch (both
  // safe from any thread) and messages happen there.
  analytics.CheckAndFixDependencies([this, &analytics](services::AnalyticsClient::DependencyStatus status) {
    HandleDependencyStatus(static_cast<int>(status));
    if (status == services::AnalyticsClient::DependencyStatus::Available) {
      Message("Enabling data collection.");
      analytics.SetAnalyticsCollectionEnabled(true);
    } else {
      Message("Could not resolve all dependencies: " + std::to_string(static_cast<int>(status)));
    }
  });
}

void AllAdsSettings::HandleDependencyStatus(int status) {
  dependencyStatus = status;
}

void AllAdsSettings::OnStart() {
  if (!registered) {
    return;
  }
  LowMemoryReduction::Apply(Owner());
  initLoadingADs();
}

// Asks for the ads of the loading phase, the splash interstitial and the banner, at most once. The
// comparison is strict, so a device reporting exactly 600 MB gets none.
void AllAdsSettings::initLoadingADs() {
  if (requestingLoadingAdsOnce) {
    return;
  }
  if (engine::SystemInfo::SystemMemorySize() > kAdsMemoryMB) {
    RequestSplashInterstitialAd();
    RequestBannerAd(bannerAdPosition);
  }
  // Set even when memory was too small, so the question is settled for the life of this object.
  requestingLoadingAdsOnce = true;
}

// The second set of ads, also asked for once. A device with 1000 MB gets the rectangle banner and
// the interstitial, but no rewarded ad and no secondary network. It relies on OnCreate having
// built `secondary`.
void AllAdsSettings::initMainMenuADs() {
  if (requestingMainMenuAdsOnce) {
    return;
  }
  const int memory = engine::SystemInfo::SystemMemorySize();
  if (memory > kAdsMemoryMB) {
    RequestRectBannerAd(RectBannerAdPosition);
    RequestInterstitialAd2();
  }
  if (memory > kRewardedMemoryMB) {
    RequestRewardedAd();
    // `this` receives the network's reports; loading waits for OnInitializationComplete.
    secondary->Initialize(secondaryGameId, isTestAds, this);
  }
  requestingMainMenuAdsOnce = true;
}

// ---- requests ----

void AllAdsSettings::RequestBannerAd(int position) {
  // The old banner is destroyed before its successor is created.
  bannerView.reset();
  bannerAdPosition = position;
  bannerView = std::make_unique<services::BannerView>(BannerAdUnitId, services::BannerView::Size::Banner,
                                                      AdPositionFromCode(position));
  // The handlers go in before LoadAd, so no report can come while they are still empty.
  bannerView->onAdLoaded = [this] { HandleBannerLoaded(); };
  bannerView->onAdFailedToLoad = [this](const std::string& message) { HandleBannerFailed(message); };
  bannerView->LoadAd();
  // A request only loads: the banner stays hidden until ShowBannerAd is called.
  bannerView->Hide();
}

void AllAdsSettings::RequestRectBannerAd(int position) {
  RectBannerView.reset();
  RectBannerAdPosition = position;
  RectBannerView = std::make_unique<services::BannerView>(
      RectBannerAdUnitId, services::BannerView::Size::MediumRectangle, AdPositionFromCode(position));
  RectBannerView->onAdLoaded = [this] { HandleRectBannerLoaded(); };
  RectBannerView->onAdFailedToLoad = [this](const std::string& message) { HandleRectBannerFailed(message); };
  RectBannerView->LoadAd();
  RectBannerView->Hide();
}

void AllAdsSettings::RequestInterstitialAd2() {
  interstitial.reset();
  interstitial = std::make_unique<services::InterstitialAd>(interstitialAdUnitId);
  interstitial->onAdLoaded = [this] { HandleInterstitialLoaded(); };
  interstitial->onAdFailedToLoad = [this](const std::string& message) { HandleInterstitialFailed(message); };
  // Closing leads back here through the main-thread queue, so a fresh interstitial is loading soon
  // after each one shown.
  interstitial->onAdClosed = [this] { HandleInterstitialClosed(); };
  interstitial->LoadAd();
}

void AllAdsSettings::RequestSplashInterstitialAd() {
  interstitialSplash.reset();
  interstitialSplash = std::make_unique<services::InterstitialAd>(interstitialAdUnitIdSplash);
  interstitialSplash->onAdLoaded = [this] { HandleSplashLoaded(); };
  interstitialSplash->onAdFailedToLoad = [this](const std::string& message) { HandleSplashFailed(message); };
  interstitialSplash->onAdClosed = [this] { HandleSplashClosed(); };
  interstitialSplash->LoadAd();
}

// The ad that just closed (and called this) goes only once the main thread asks again:
// a request replaces a closed ad, never one on the screen.
void AllAdsSettings::RequestRewardedAd() {
  // Unlike the other requests this one does not reset first: the new ad is constructed, and only
  // then does the assignment free the old one.
  rewardedAd = std::make_unique<services::RewardedAd>(rewardedAdUnitId);
  rewardedAd->onAdLoaded = [this] { HandleRewardedLoaded(); };
  rewardedAd->onAdFailedToShow = [this](const std::string& message) { HandleRewardedFailedToShow(message); };
  rewardedAd->onUserEarnedReward = [this](const services::RewardedAd::Reward& reward) {
    HandleRewardEarned(reward.type);
  };
  rewardedAd->onAdClosed = [this] { HandleRewardedClosed(); };
  rewardedAd->LoadAd();
}

// ---- shows ----

void AllAdsSettings::ShowBannerAd(int position) {
  if (bannerView && isBannerAdLoaded) {
    // Moved before it is shown, so it does not appear at its former place first. Until a load has
    // been reported, the whole call does nothing.
    bannerView->SetPosition(AdPositionFromCode(position));
    bannerView->Show();
  }
}

void AllAdsSettings::HideBannerAd() {
  if (bannerView) {
    bannerView->Hide();
  }
}

void AllAdsSettings::ShowRectBannerAd(int position) {
  if (RectBannerView && isRectBannerAdLoaded) {
    RectBannerView->SetPosition(AdPositionFromCode(position));
    RectBannerView->Show();
  }
}

void AllAdsSettings::HideRectBannerAd() {
  if (RectBannerView) {
    RectBannerView->Hide();
  }
}

void AllAdsSettings::showBannerADf() {
  ShowBannerAd(static_cast<int>(services::AdPosition::Bottom));
}

void AllAdsSettings::showRectangleADf() {
  ShowRectBannerAd(static_cast<int>(services::AdPosition::Bottom));
}

void AllAdsSettings::ShowSplashInterstitialAd() {
  // Recorded before the check, so adRequests also lists requests for which no ad was ready.
  adRequests.emplace_back("ShowSplashInterstitialAd");
  if (interstitialSplash && interstitialSplash->IsLoaded()) {
    interstitialSplash->Show();
  }
}

void AllAdsSettings::ShowInterstitialAd2() {
  adRequests.emplace_back("ShowInterstitialAd2");
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  }
}

// Tries the primary network first and the secondary one only if no interstitial is loaded. With
// neither ready nothing is shown, and the caller is not told.
void AllAdsSettings::ShowInterstitialThanSecondaryAd() {
  adRequests.emplace_back("ShowInterstitialThanSecondaryAd");
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else if (SecondaryInitialised() && interstitialSecondaryBool) {
    secondary->Show(VIDEO_PLACEMENT);
    // Lowered once the ad has been asked for; OnAdLoaded and OnShowStart raise it again.
    interstitialSecondaryBool = false;
  }
}

// The same pair in the opposite order: the secondary network first, the primary interstitial as
// the fallback.
void AllAdsSettings::ShowSecondaryThanInterstitialAd() {
  adRequests.emplace_back("ShowSecondaryThanInterstitialAd");
  if (SecondaryInitialised() && interstitialSecondaryBool) {
    secondary->Show(VIDEO_PLACEMENT);
    interstitialSecondaryBool = false;
  } else if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  }
}

// Either network's rewarded ad ends in GrantReward: the primary through HandleRewardEarned, the
// secondary through OnShowComplete.
void AllAdsSettings::ShowSecondaryThanPrimaryRewardedVideo() {
  adRequests.emplace_back("ShowSecondaryThanPrimaryRewardedVideo");
  if (SecondaryInitialised() && rewardedSecondaryBool) {
    secondary->Show(REWARDED_VIDEO_PLACEMENT);
    rewardedSecondaryBool = false;
  } else if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  }
}

void AllAdsSettings::ShowRewardedAd() {
  adRequests.emplace_back("ShowRewardedAd");
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  }
}

void AllAdsSettings::LogEvent(const std::string& name) {
  // Kept before the client is called, so the name stays in the list even if the client throws.
  loggedEvents.push_back(name);
  try {
    services::AnalyticsClient::Current().LogEvent(name);
    Message("Logging an Event: " + name);
  } catch (const std::exception& ex) {
    Message(std::string("Exception Generated ") + ex.what());
  }
}

// Has to run on the main thread, as it reads the preferences and acts on the game; both callers
// queue it. What is granted depends on the stored Reward text when the work runs, not on the ad.
// Only "Respawn" leads to an action here, and only while a receiver exists.
void AllAdsSettings::GrantReward() {
  if (GetString(engine::Prefs(), keys::Reward) == "Respawn") {
    if (RewardReceiver* receiver = RewardReceiver::Current()) {
      receiver->RestartFromLastCheckPoint();
    }
  }
  Message("RewardedAd Reward received");
}

// ---- the primary network's reports (on the networks' thread) ----

void AllAdsSettings::HandleBannerLoaded() {
  // ShowBannerAd looks at this flag; a failed load lowers it, and the banner then stays hidden.
  isBannerAdLoaded = true;
  Message("BannerAd Loaded event received");
}

void AllAdsSettings::HandleBannerFailed(const std::string& /*message*/) {
  isBannerAdLoaded = false;
  Message("BannerAd FailedToReceiveAd event received with message: ");
}

void AllAdsSettings::HandleRectBannerLoaded() {
  isRectBannerAdLoaded = true;
  Message("RectBannerAd Loaded event received");
}

void AllAdsSettings::HandleRectBannerFailed(const std::string& /*message*/) {
  isRectBannerAdLoaded = false;
  Message("RectBannerAd FailedToReceiveAd event received with message: ");
}

// No flag is kept for interstitials, because the show methods ask the ad itself with IsLoaded.
void AllAdsSettings::HandleInterstitialLoaded() {
  Message("InterstitialAd Loaded event");
}

void AllAdsSettings::HandleInterstitialFailed(const std::string& /*message*/) {
  Message("InterstitialAd FailedToReceiveAd event received with message: ");
}

void AllAdsSettings::HandleInterstitialClosed() {
  Message("InterstitialAd Closed event received");
  // Queued rather than called: the request destroys the old ad, and that ad is still in the middle
  // of calling this handler.
  RunOnMainThread([this] { RequestInterstitialAd2(); });
}

void AllAdsSettings::HandleSplashLoaded() {
  Message("InterstitialAdSplash Loaded event");
}

void AllAdsSettings::HandleSplashFailed(const std::string& /*message*/) {
  Message("InterstitialAdSplash FailedToReceiveAd event received with message: ");
}

// Nothing is requested again here: the splash interstitial is loaded once, by initLoadingADs.
void AllAdsSettings::HandleSplashClosed() {
  Message("InterstitialAdSplash Closed event received");
}

void AllAdsSettings::HandleRewardedLoaded() {
  Message("RewardedAdLoaded event received");
}

void AllAdsSettings::HandleRewardedFailedToShow(const std::string& /*message*/) {
  Message("RewardedAdFailedToShow event received with message: ");
}

void AllAdsSettings::HandleRewardEarned(const std::string& type) {
  Message("RewardedAdRewarded event received for " + type);
  // The type goes only into the message; GrantReward decides by the stored preference.
  RunOnMainThread([this] { GrantReward(); });
}

void AllAdsSettings::HandleRewardedClosed() {
  Message("RewardedAdClosed event received");
  RunOnMainThread([this] { RequestRewardedAd(); });
}

// ---- the secondary network's reports (on the networks' thread) ----

void AllAdsSettings::OnInitializationComplete() {
  Note("Init Success");
  // The two loads are handed to the main thread, where the shows are called as well.
  RunOnMainThread([this] {
    secondary->Load(REWARDED_VIDEO_PLACEMENT);
    secondary->Load(VIDEO_PLACEMENT);
  });
}

// There is no second try, since requestingMainMenuAdsOnce keeps initMainMenuADs from starting the
// network again.
void AllAdsSettings::OnInitializationFailed(services::SecondaryInitializationError error, const std::string& message) {
  Note(std::string("Init Failed: [") + services::NameOf(error) + "]: " + message);
}

void AllAdsSettings::OnAdLoaded(const std::string& placementId) {
  interstitialSecondaryBool = true;
  rewardedSecondaryBool = true;
  Note("Load Success: " + placementId);
}

void AllAdsSettings::OnAdFailedToLoad(const std::string& placementId, services::SecondaryLoadError error,
                                      const std::string& message) {
  Note(std::string("Load Failed: [") + services::NameOf(error) + ":" + placementId + "] " + message);
}

void AllAdsSettings::OnShowStart(const std::string& placementId) {
  interstitialSecondaryBool = true;
  rewardedSecondaryBool = true;
  Note("OnShowStart: " + placementId);
}

void AllAdsSettings::OnShowClick(const std::string& placementId) {
  Note("OnShowClick: " + placementId);
}

void AllAdsSettings::OnShowFailure(const std::string& placementId, services::SecondaryShowError error,
                                   const std::string& message) {
  Note(std::string("OnShowFailure: [") + services::NameOf(error) + ":" + placementId + "] " + message);
}

void AllAdsSettings::OnShowComplete(const std::string& placementId, services::SecondaryShowCompletionState state) {
  using State = services::SecondaryShowCompletionState;
  // Only a rewarded ad that ran to its end earns the reward; a skipped one matches no branch here
  // and grants nothing.
  if (placementId == REWARDED_VIDEO_PLACEMENT && state == State::Completed) {
    RunOnMainThread([this] {
      // The reward and the next load share one piece of work, so the reward is given before
      // another ad is asked for.
      GrantReward();
      secondary->Load(REWARDED_VIDEO_PLACEMENT);
    });
  } else if (placementId == VIDEO_PLACEMENT && state == State::Skipped) {
    Note("OnShowComplete: the ad of " + placementId + " was skipped");
    RunOnMainThread([this] { secondary->Load(VIDEO_PLACEMENT); });
  } else if (state == State::Unknown) {
    // Reached for either placement and written as a warning whatever isShowLogs says.
    engine::Log::Warning("OnShowComplete: the ad of " + placementId + " did not finish because of an error");
  }
}

} // namespace game
