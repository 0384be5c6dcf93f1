#pragma once

#include <string>

namespace game {

// The mission's requests to the ad controller: the interstitials around pausing and the
// outcome, the rewarded video of the revive offer, and the outcome's analytics events.
// Each goes to the controller kept across scenes, when the run has one; without one
// the request is dropped, as one is when no ad is ready.
class MissionAds {
public:
  // Pausing and a won mission.
  void ShowInterstitialThanSecondaryAd();
  // A failed mission.
  void ShowSecondaryThanInterstitialAd();
  // The revive offer, once "Reward" holds what to grant.
  void ShowSecondaryThanPrimaryRewardedVideo();
  void LogEvent(const std::string& name);
};

} // namespace game
