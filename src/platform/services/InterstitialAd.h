#pragma once

#include "platform/engine/Ref.h"
#include "platform/services/AdOverlay.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace services {

// A full-screen ad of the primary network for one ad unit. LoadAd asks for one in the
// background: after a short delay the network reports loaded or failed, on its own
// thread (AdThread). Show presents a loaded ad over the game (AdOverlay); the network
// reports closed, on its thread, once the player (or, headless, the ad itself) closes
// it. An ad is shown once: show another after loading again.
//
// The handlers are called on the networks' thread: set them before LoadAd.
class InterstitialAd {
public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;

  void LoadAd();
  bool IsLoaded() const { return state->loaded; }
  // Shows a loaded ad; does nothing otherwise, or while it is on the screen already.
  void Show();
  bool IsShowing() const { return state->showing; }
  // Takes it off the screen without a report and drops what is pending.
  void Destroy();
  const std::string& AdUnitId() const { return unitId; }

private:
  struct State {
    std::atomic<bool> loaded{false};
    std::atomic<bool> showing{false};
  };
  std::string unitId;
  std::shared_ptr<State> state = std::make_shared<State>();
  // The ad on the screen, while it is.
  engine::Ref<AdOverlay> overlay;
};

} // namespace services
