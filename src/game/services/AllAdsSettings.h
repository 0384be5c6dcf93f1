#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>

namespace game {

// The game's one ad and analytics controller, kept across scene changes: the first one
// created registers as `Instance` and survives every scene change; any later one
// destroys its own object. The rest of the game asks it to show an ad or to log an
// event. The ad networks and the analytics client are not in the game yet, so no ad is
// ever ready and the shows do nothing, as they do while an ad has not loaded; an event
// reaches the debug log only, with `isShowLogs`.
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
  // rewarded ad (the revive offer, after "Reward" was written).
  void ShowSecondaryThanPrimaryRewardedVideo();
  // Sends the analytics event `name`, without parameters.
  void LogEvent(const std::string& name);

protected:
  void OnCreate() override;
};

} // namespace game
