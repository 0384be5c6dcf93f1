#pragma once

#include "platform/engine/Ref.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/SecondaryAdListener.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace services {

// The secondary ad network: a game identifier, and placements by name, each a video
// (skippable once its close button shows) or a rewarded video. Initialize reports
// complete or failed; Load of a placement reports loaded or failed; a loaded placement
// stays ready (its creative is kept), and loading it again fetches a fresh one. Show
// reports its start, a click on the ad, and its completion with how it ended
// (completed, skipped), or a failure when the network is not initialised or the
// placement not ready. Every report reaches the listener on the networks' thread.
class SecondaryAdNetwork {
public:
  struct Placement {
    std::string name;
    bool rewarded = false;
  };

  // The placements the network serves for this game.
  explicit SecondaryAdNetwork(std::vector<Placement> placements);
  ~SecondaryAdNetwork();
  SecondaryAdNetwork(const SecondaryAdNetwork&) = delete;
  SecondaryAdNetwork& operator=(const SecondaryAdNetwork&) = delete;

  // `listener` must outlive the network, or the network's reports.
  void Initialize(const std::string& gameId, bool testMode, SecondaryAdListener* listener);
  bool IsInitialized() const { return state->initialized; }
  bool TestMode() const { return testMode; }
  void Load(const std::string& placementId);
  void Show(const std::string& placementId);
  bool IsReady(const std::string& placementId) const;

  // How often each placement was asked to load (a test's view of the network).
  int LoadRequests(const std::string& placementId) const;

private:
  struct State {
    std::atomic<bool> initialized{false};
    mutable std::mutex mutex;
    std::map<std::string, bool, std::less<>> ready;
    SecondaryAdListener* listener = nullptr;
  };
  const Placement* Find(const std::string& placementId) const;

  std::vector<Placement> placements;
  std::map<std::string, int, std::less<>> loadRequests;
  bool testMode = false;
  bool initializing = false;
  std::shared_ptr<State> state = std::make_shared<State>();
  engine::Ref<AdOverlay> overlay;
};

} // namespace services
