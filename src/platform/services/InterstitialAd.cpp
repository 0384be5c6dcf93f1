/*
 * Loads and shows a full-screen ad, passing its events to the handlers through AdThread. `state`
 * carries the loaded and showing flags and owns the posted reports, so they lapse once it is
 * replaced.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/AdThread.h"

#include <exception>

namespace services {

InterstitialAd::InterstitialAd(std::string adUnitId) : unitId(std::move(adUnitId)) {}

InterstitialAd::~InterstitialAd() {
  Destroy();
}

void InterstitialAd::LoadAd() {
  AdThread::Current().PostLoad(unitId, state, state->loaded, onAdLoaded, onAdFailedToLoad);
}

void InterstitialAd::Show() {
  if (!state->loaded || state->showing) {
    return;
  }
  AdThread& thread = AdThread::Current();
  AdOverlay::Listener listener;
  std::weak_ptr<State> weak = state;
  // Called by the overlay's Close. The weak hold fails after Destroy, so `this` is not used then.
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
    overlay = &AdOverlay::Show(thread.presentation, AdOverlay::Kind::Interstitial, unitId, std::move(listener));
  } catch (const std::exception& ex) {
    engine::Log::Error(std::string("ad networks: cannot show an interstitial: ") + ex.what());
    // `loaded` is still true here, so a failed Show does not use up the ad.
    return;
  }
  state->loaded = false;
  state->showing = true;
  // Posted at Show, ahead of any close report, so onAdOpening runs before onAdClosed.
  thread.Post(0.0, state, [this] {
    if (onAdOpening) {
      onAdOpening();
    }
  });
}

void InterstitialAd::Destroy() {
  if (AdOverlay* up = overlay.Get()) {
    // Destroys the object directly instead of calling Close, which would invoke the `closed`
    // listener.
    engine::Destroy(&up->Owner());
  }
  overlay = nullptr;
  // A new state: reports still pending for the old one are dropped with it.
  state = std::make_shared<State>();
}

} // namespace services
