/*
 * Shows one rewarded video through an AdOverlay and turns what the overlay reports into calls of
 * the public handlers. LoadAd passes the shared state and the load handlers to AdThread; Show
 * checks the state's flags, puts the overlay up and posts each later report with that state
 * alongside. The overlay's callbacks hold the state weakly, and Destroy replaces it.
 */
#include "platform/services/RewardedAd.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/AdThread.h"

#include <exception>

namespace services {

RewardedAd::RewardedAd(std::string adUnitId) : unitId(std::move(adUnitId)) {}

RewardedAd::~RewardedAd() {
  Destroy();
}

void RewardedAd::LoadAd() {
  AdThread::Current().PostLoad(unitId, state, state->loaded, onAdLoaded, onAdFailedToLoad);
}

void RewardedAd::Show() {
  AdThread& thread = AdThread::Current();
  auto failed = [&](std::string why) {
    thread.Post(0.0, state, [this, why = std::move(why)] {
      if (onAdFailedToShow) {
        onAdFailedToShow(why);
      }
    });
  };
  if (state->showing) {
    failed("the ad is on the screen already");
    return;
  }
  if (!state->loaded) {
    failed("the ad has not loaded");
    return;
  }
  AdOverlay::Listener listener;
  std::weak_ptr<State> weak = state;
  listener.rewardEarned = [this, weak] {
    if (auto alive = weak.lock()) {
      AdThread::Current().Post(0.0, alive, [this] {
        if (onUserEarnedReward) {
          onUserEarnedReward(Reward{"Reward", 1.0});
        }
      });
    }
  };
  listener.closed = [this, weak](bool) {
    if (auto alive = weak.lock()) {
      alive->showing = false;
      AdThread::Current().Post(0.0, alive, [this] {
        if (onAdClosed) {
          onAdClosed();
        }
      });
    }
  };
  try {
    overlay = &AdOverlay::Show(thread.presentation, AdOverlay::Kind::Rewarded, unitId, std::move(listener));
  } catch (const std::exception& ex) {
    engine::Log::Error(std::string("ad networks: cannot show a rewarded video: ") + ex.what());
    failed(ex.what());
    return;
  }
  // The flags change only once the overlay is up, so a throw above leaves the ad loaded and Show
  // can be tried again.
  state->loaded = false;
  state->showing = true;
}

void RewardedAd::Destroy() {
  if (AdOverlay* up = overlay.Get()) {
    engine::Destroy(&up->Owner());
  }
  overlay = nullptr;
  // A fresh state clears both flags and drops this object's hold on the old one.
  state = std::make_shared<State>();
}

} // namespace services
