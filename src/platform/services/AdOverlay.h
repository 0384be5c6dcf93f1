#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace services {

struct AdPresentation;

// A full-screen house ad on its own canvas over the game, kept across scene changes
// until it closes (an ad shown as a scene is left stays up in the next one). It counts
// real time, so a game paused or stopped under it does not hold it.
//
// An interstitial offers its close button after `closeAfter` seconds. A rewarded video
// counts down `duration` seconds; its close button is there from the start, and closing
// before the end skips it; at the end the reward is earned. With `closesItself` (nobody
// watches: a headless run) the ad closes by itself once its duration is over. Pressing
// the poster counts as a click on the ad.
class AdOverlay : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AdOverlay>& d);

  enum class Kind { Interstitial, Rewarded };

  // Authored in the ad's template.
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> poster;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Text> caption;

  // What the overlay tells its ad, on the game's thread.
  struct Listener {
    std::function<void()> clicked;
    std::function<void()> rewardEarned;
    // Whether it was watched to its end (a rewarded video's reward, a video not skipped).
    std::function<void(bool watchedToEnd)> closed;
  };

  // Makes the overlay of `kind` from the presentation's template and shows it, with
  // `label` on it (the ad unit or placement, "TEST AD" for test ads). Throws when the
  // template cannot be made.
  static AdOverlay& Show(const AdPresentation& presentation, Kind kind, const std::string& label, Listener listener);

  // Closes it as the player's close button does.
  void Close();
  bool WatchedToEnd() const { return watchedToEnd; }
  double Elapsed() const { return elapsed; }

protected:
  void OnUpdate() override;

private:
  void Refresh();

  Kind kind = Kind::Interstitial;
  double closeAfter = 0.0;
  double duration = 0.0;
  bool closesItself = true;
  double elapsed = 0.0;
  bool watchedToEnd = false;
  bool closing = false;
  Listener listener;
};

} // namespace services
