#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace game {

// The game's one ad and analytics controller, kept across scene changes: the first one
// created registers as `Instance` and survives every scene change; any later one
// destroys its own object. The rest of the game asks it to show an ad or to log an
// event.
//
// The ad networks and the analytics client are not in the game yet. Until they are,
// this controller stands in for them: it keeps every event and every ad request it was
// given (in order, for the run), no interstitial is ever ready, and a rewarded video is
// watched to its end at once, so that its reward is granted as a finished video's
// would be. An event reaches the debug log with `isShowLogs`.
class AllAdsSettings : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AllAdsSettings>& d);

  // The live controller.
  static inline engine::ClassWide<engine::Ref<AllAdsSettings>> Instance{engine::KeptFor::Engine};

  // Write the controller's diagnostic messages.
  bool isShowLogs = false;

  // The normal interstitial if one has loaded, else the secondary network's video
  // (pausing, a won mission).
  void ShowInterstitialThanSecondaryAd();
  // The secondary network's video if it may be shown, else the normal interstitial (a
  // failed mission).
  void ShowSecondaryThanInterstitialAd();
  // The secondary network's rewarded video if it may be shown, else the primary
  // rewarded ad (the revive offer, after "Reward" was written). The stand-in's video is
  // watched to its end at once and its reward granted.
  void ShowSecondaryThanPrimaryRewardedVideo();
  // Sends the analytics event `name`, without parameters.
  void LogEvent(const std::string& name);
  // A rewarded video was watched to its end: "Reward" = "Respawn" brings the soldier
  // back at the last checkpoint; any other reward grants nothing.
  void GrantReward();

  // What the run has sent so far: the analytics events, and the names of the ad
  // requests ("ShowInterstitialThanSecondaryAd", ...), each in order.
  const std::vector<std::string>& LoggedEvents() const { return loggedEvents; }
  const std::vector<std::string>& AdRequests() const { return adRequests; }

protected:
  void OnCreate() override;

private:
  std::vector<std::string> loggedEvents;
  std::vector<std::string> adRequests;
};

} // namespace game
