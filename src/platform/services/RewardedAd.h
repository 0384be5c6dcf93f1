#pragma once

#include "platform/engine/Ref.h"
#include "platform/services/AdOverlay.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace services {

// A rewarded video of the primary network for one ad unit. It loads as an interstitial
// does (InterstitialAd); shown, it counts down, and the network reports the reward
// earned once the video has run to its end, then closed when it goes. Closed before
// the end, it reports closed only. Showing one that has not loaded reports failed to
// show. One load, one show.
//
// The handlers are called on the networks' thread: set them before LoadAd.
class RewardedAd {
public:
  struct Reward {
    std::string type;
    double amount = 0.0;
  };

  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;
  std::function<void(const std::string& message)> onAdFailedToShow;
  std::function<void(const Reward& reward)> onUserEarnedReward;
  std::function<void()> onAdClosed;

  void LoadAd();
  bool IsLoaded() const { return state->loaded; }
  void Show();
  bool IsShowing() const { return state->showing; }
  void Destroy();
  const std::string& AdUnitId() const { return unitId; }

private:
  struct State {
    std::atomic<bool> loaded{false};
    std::atomic<bool> showing{false};
  };
  std::string unitId;
  std::shared_ptr<State> state = std::make_shared<State>();
  engine::Ref<AdOverlay> overlay;
};

} // namespace services
