/*
 * Builds a full-screen ad from a template, runs its timer and tells the ad behind it what
 * happened. Show creates the object, copies the timings for its kind and wires the buttons. After
 * that OnUpdate adds up the time, marks the end and lets Refresh redraw the close button and
 * countdown. The close button and the timer both end in Close, where `closing` lets only the first
 * call through.
 */
#include "platform/services/AdOverlay.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/AdThread.h"

#include <cmath>
#include <stdexcept>

namespace services {

void AdOverlay::Describe(engine::TypeDescription<AdOverlay>& d) {
  d.Field("closeButton", &AdOverlay::closeButton);
  d.Field("poster", &AdOverlay::poster);
  d.Field("countdown", &AdOverlay::countdown);
  d.Field("caption", &AdOverlay::caption);
  d.Operation("Close", &AdOverlay::Close);
}
REGISTER_COMPONENT(AdOverlay);

AdOverlay& AdOverlay::Show(const AdPresentation& presentation, Kind kind, const std::string& label, Listener listener) {
  engine::Engine& engine = engine::Engine::Current();
  const std::string& path = kind == Kind::Rewarded ? presentation.rewardedTemplate : presentation.interstitialTemplate;
  const std::shared_ptr<engine::Template> source = engine.assets.Load<engine::Template>(path);
  engine::GameObject& root = engine::Instantiate(*source);
  AdOverlay* overlay = root.GetComponent<AdOverlay>();
  // The object already exists here, so it is destroyed before the throw; otherwise a failed Show
  // would leave it in the world.
  if (overlay == nullptr) {
    engine::Destroy(&root);
    throw std::runtime_error(path + " has no AdOverlay on its root");
  }
  engine::KeepAcrossScenes(root);
  overlay->kind = kind;
  overlay->closesItself = presentation.closesItself;
  // With 0 the test `elapsed >= closeAfter` in Refresh holds from the start, which keeps the close
  // button active throughout.
  if (kind == Kind::Rewarded) {
    overlay->closeAfter = 0.0;
    overlay->duration = presentation.rewardedDuration;
  } else {
    overlay->closeAfter = presentation.interstitialCloseAfter;
    overlay->duration = presentation.interstitialDuration;
  }
  overlay->listener = std::move(listener);
  if (overlay->caption) {
    overlay->caption->SetText(label);
  }
  if (overlay->closeButton) {
    overlay->closeButton->onClick.AddListener([overlay] { overlay->Close(); });
  }
  if (overlay->poster) {
    overlay->poster->onClick.AddListener([overlay] {
      if (overlay->listener.clicked) {
        overlay->listener.clicked();
      }
    });
  }
  // Sets button and text before the first update: an interstitial with `closeAfter` 3 starts with
  // its button hidden and "Close in 3".
  overlay->Refresh();
  return *overlay;
}

void AdOverlay::OnUpdate() {
  if (closing) {
    return;
  }
  elapsed += engine::Time::RealDeltaTime();
  // `watchedToEnd` makes this a one-time report, and it comes before the `closed` call that Close
  // may make in the same update.
  if (kind == Kind::Rewarded && !watchedToEnd && elapsed >= duration) {
    watchedToEnd = true;
    if (listener.rewardEarned) {
      listener.rewardEarned();
    }
  }
  if (kind == Kind::Interstitial && elapsed >= duration) {
    watchedToEnd = true;
  }
  Refresh();
  if (closesItself && elapsed >= duration) {
    Close();
  }
}

void AdOverlay::Refresh() {
  if (closeButton) {
    closeButton->Owner().SetActive(elapsed >= closeAfter);
  }
  if (!countdown) {
    return;
  }
  // Rounded up, so 0 appears only when the time is over: 10 seconds with 9.2 elapsed leaves 0.8,
  // shown as 1.
  const int left = static_cast<int>(std::ceil(std::max(0.0, duration - elapsed)));
  if (kind == Kind::Rewarded) {
    countdown->SetText(watchedToEnd ? "Reward earned" : "Reward in " + std::to_string(left));
  } else {
    const int closable = static_cast<int>(std::ceil(std::max(0.0, closeAfter - elapsed)));
    countdown->SetText(closable > 0 ? "Close in " + std::to_string(closable) : "");
  }
}

void AdOverlay::Close() {
  if (closing) {
    return;
  }
  closing = true;
  engine::Destroy(&Owner());
  if (listener.closed) {
    listener.closed(watchedToEnd);
  }
}

} // namespace services
