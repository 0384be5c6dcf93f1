#include "game/services/AllAdsSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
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

// No network has an ad ready: nothing is shown and nothing is queued.
void AllAdsSettings::ShowInterstitialThanSecondaryAd() {}
void AllAdsSettings::ShowSecondaryThanInterstitialAd() {}
void AllAdsSettings::ShowSecondaryThanPrimaryRewardedVideo() {}

void AllAdsSettings::LogEvent(const std::string& name) {
  if (isShowLogs) {
    engine::Log::Info("Logging an Event: " + name);
  }
}

} // namespace game
