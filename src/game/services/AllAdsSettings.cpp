#include "game/services/AllAdsSettings.h"

#include "game/data/PrefKeys.h"
#include "game/services/RewardReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"

namespace game {

void AllAdsSettings::Describe(engine::TypeDescription<AllAdsSettings>& d) {
  d.Field("isShowLogs", &AllAdsSettings::isShowLogs);
  d.Operation("ShowInterstitialThanSecondaryAd", &AllAdsSettings::ShowInterstitialThanSecondaryAd);
  d.Operation("ShowSecondaryThanInterstitialAd", &AllAdsSettings::ShowSecondaryThanInterstitialAd);
  d.Operation("ShowSecondaryThanPrimaryRewardedVideo", &AllAdsSettings::ShowSecondaryThanPrimaryRewardedVideo);
  d.Operation("LogEvent", &AllAdsSettings::LogEvent);
}
REGISTER_COMPONENT(AllAdsSettings);

void AllAdsSettings::OnCreate() {
  if (Instance) {
    engine::Destroy(&Owner());
    return;
  }
  Instance = this;
  engine::KeepAcrossScenes(Owner());
}

// No interstitial is ever ready: nothing is shown and nothing is queued.
void AllAdsSettings::ShowInterstitialThanSecondaryAd() {
  adRequests.emplace_back("ShowInterstitialThanSecondaryAd");
}

void AllAdsSettings::ShowSecondaryThanInterstitialAd() {
  adRequests.emplace_back("ShowSecondaryThanInterstitialAd");
}

void AllAdsSettings::ShowSecondaryThanPrimaryRewardedVideo() {
  adRequests.emplace_back("ShowSecondaryThanPrimaryRewardedVideo");
  GrantReward();
}

void AllAdsSettings::LogEvent(const std::string& name) {
  loggedEvents.push_back(name);
  if (isShowLogs) {
    engine::Log::Info("Logging an Event: " + name);
  }
}

void AllAdsSettings::GrantReward() {
  if (GetString(engine::Prefs(), keys::Reward) == "Respawn") {
    if (RewardReceiver* receiver = RewardReceiver::Current()) {
      receiver->RestartFromLastCheckPoint();
    }
  }
  if (isShowLogs) {
    engine::Log::Info("RewardedAd Reward received");
  }
}

} // namespace game
