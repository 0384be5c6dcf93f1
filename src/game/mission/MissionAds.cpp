/*
 * Forwards the mission's ad and analytics requests to the ad controller. The controller is looked
 * up anew on each call, so no pointer to it is held between calls, and a caller gets no sign that
 * its request was dropped.
 */
#include "game/mission/MissionAds.h"

#include "game/services/AllAdsSettings.h"

namespace game {
namespace {

// The run's ad controller, if there is one.
AllAdsSettings* Controller() {
  return AllAdsSettings::Instance.Get();
}

} // namespace

void MissionAds::ShowInterstitialThanSecondaryAd() {
  if (AllAdsSettings* ads = Controller()) {
    ads->ShowInterstitialThanSecondaryAd();
  }
}

void MissionAds::ShowSecondaryThanInterstitialAd() {
  if (AllAdsSettings* ads = Controller()) {
    ads->ShowSecondaryThanInterstitialAd();
  }
}

void MissionAds::ShowSecondaryThanPrimaryRewardedVideo() {
  if (AllAdsSettings* ads = Controller()) {
    ads->ShowSecondaryThanPrimaryRewardedVideo();
  }
}

void MissionAds::LogEvent(const std::string& name) {
  if (AllAdsSettings* ads = Controller()) {
    ads->LogEvent(name);
  }
}

} // namespace game
