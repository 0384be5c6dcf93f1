#pragma once

#include "platform/engine/FrameSystem.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace services {

// How the house ads of our networks load and show, one set per engine. Load times are
// drawn from [minLoadDelay, maxLoadDelay] real seconds, and a request is filled with
// the chance `fillRate`; both draw from the engine's seed, so a headless run with
// `--seed` loads every ad on the same frame each time.
struct AdPresentation {
  double minLoadDelay = 0.5;
  double maxLoadDelay = 2.0;
  double fillRate = 1.0;
  // Full-screen ads (templates under the content folder, see AdOverlay).
  std::string interstitialTemplate = "templates/ads/interstitial.json";
  std::string rewardedTemplate = "templates/ads/rewarded.json";
  std::string bannerTemplate = "templates/ads/banner.json";
  // Banners at the top of the screen sit this far (canvas units) below its edge, clear
  // of the game's top bar.
  double bannerTopInset = 0.0;
  // An interstitial offers its close button after this long, and closes itself after
  // `interstitialDuration` when nobody is there to close it.
  double interstitialCloseAfter = 3.0;
  double interstitialDuration = 5.0;
  // A rewarded video runs this long before its reward is earned.
  double rewardedDuration = 10.0;
  // No player watches (a headless run, a test): every ad closes itself after its
  // duration. The window sets it false: there the player closes each ad.
  bool closesItself = true;
};

// The ad networks' own thread. The networks report what happens to an ad (loaded,
// failed, closed, reward earned) on this thread, never on the game's, as a phone's
// networks do. A report is posted with the real time after which it is due; once a
// frame, with the input, the engine hands the reports that are due to the thread and
// waits until the thread has delivered them, in the order they fell due. So a report
// always arrives on the other thread, and always between the same two frames: the
// receiver hands what touches the game to the main thread for its next frame.
//
// The thread starts with the first report; it ends with the engine. Reports whose
// owner is gone (a destroyed ad) are dropped.
class AdThread final : public engine::FrameSystem {
public:
  AdThread();
  ~AdThread() override;
  AdThread(const AdThread&) = delete;
  AdThread& operator=(const AdThread&) = delete;

  // The running engine's.
  static AdThread& Current();

  // Runs `report` on the networks' thread once `delay` real seconds have passed (at the
  // earliest with the next frame), unless `owner` has gone by then. From any thread.
  void Post(double delay, std::weak_ptr<const void> owner, std::function<void()> report);
  // A load time drawn from the presentation's range, and whether the request is filled.
  double DrawLoadDelay();
  bool DrawFill();
  // An ad's load request for `unitId`: after a drawn load time, on the networks' thread,
  // `loadedFlag` (in the ad's state, `owner`) says whether it was filled, and the ad's
  // `loaded` or `failed` handler, as it stands then, is told.
  void PostLoad(const std::string& unitId, std::weak_ptr<const void> owner, std::atomic<bool>& loadedFlag,
                const std::function<void()>& loaded, const std::function<void(const std::string&)>& failed);

  AdPresentation presentation;

  // Reports posted and not delivered yet.
  std::size_t Pending() const;
  // Delivers every report due by real time `now` and waits for them (stage 1 does this
  // with the engine's real time).
  void Deliver(double now);
  void OnInput() override;
  // True on the networks' thread (for checks and messages).
  bool OnThisThread() const { return std::this_thread::get_id() == worker.get_id(); }

private:
  struct Report {
    double due;
    std::uint64_t order;
    std::weak_ptr<const void> owner;
    std::function<void()> run;
  };
  void Work();

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  std::vector<Report> pending;
  std::deque<Report> handed;
  bool delivering = false;
  bool stopping = false;
  std::uint64_t posted = 0;
  double now = 0.0;
  std::mt19937_64 random;
  std::thread worker;
};

} // namespace services
