/*
 * Plays the secondary network's part: it decides the outcome of each request at once and posts the
 * report to the listener through AdThread. Initialize has to complete before Load or Show can
 * succeed, and Load has to mark a placement ready before Show puts up its overlay. The flags, the
 * ready map and the listener live in a shared state that the posted tasks reach by raw pointer, so
 * they depend on the state handed to Post beside them.
 */
#include "platform/services/SecondaryAdNetwork.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/AdThread.h"

#include <exception>

namespace services {

SecondaryAdNetwork::SecondaryAdNetwork(std::vector<Placement> placements) : placements(std::move(placements)) {}

SecondaryAdNetwork::~SecondaryAdNetwork() {
  if (AdOverlay* up = overlay.Get()) {
    engine::Destroy(&up->Owner());
  }
}

const SecondaryAdNetwork::Placement* SecondaryAdNetwork::Find(const std::string& placementId) const {
  for (const Placement& p : placements) {
    if (p.name == placementId) {
      return &p;
    }
  }
  return nullptr;
}

void SecondaryAdNetwork::Initialize(const std::string& gameId, bool test, SecondaryAdListener* listener) {
  // The state's flag is set only when the posted task runs, so the local flag covers the time in
  // between and a second call is ignored.
  if (initializing || state->initialized) {
    return;
  }
  initializing = true;
  testMode = test;
  state->listener = listener;
  AdThread& thread = AdThread::Current();
  const bool valid = !gameId.empty();
  thread.Post(thread.DrawLoadDelay(), state, [s = state.get(), valid] {
    if (valid) {
      s->initialized = true;
      if (s->listener != nullptr) {
        s->listener->OnInitializationComplete();
      }
    } else if (s->listener != nullptr) {
      s->listener->OnInitializationFailed(SecondaryInitializationError::InvalidArgument, "no game identifier given");
    }
  });
}

void SecondaryAdNetwork::Load(const std::string& placementId) {
  // Counted before any check, so refused loads are counted too.
  ++loadRequests[placementId];
  AdThread& thread = AdThread::Current();
  SecondaryLoadError error = SecondaryLoadError::Unknown;
  std::string message;
  if (!state->initialized) {
    error = SecondaryLoadError::InitializeFailed;
    message = "the network is not initialised";
  } else if (Find(placementId) == nullptr) {
    error = SecondaryLoadError::InvalidArgument;
    message = "no placement of that name";
  } else if (!thread.DrawFill()) {
    error = SecondaryLoadError::NoFill;
    message = "no ad to show";
  }
  // An empty message stands for success, so each failing branch above must set one. A failure is
  // posted with no delay, a filled load after a drawn one.
  const bool filled = message.empty();
  thread.Post(filled ? thread.DrawLoadDelay() : 0.0, state, [s = state.get(), placementId, filled, error, message] {
    if (filled) {
      {
        // The lock ends before the listener is called, so OnAdLoaded may call IsReady, which takes
        // the same mutex, without a deadlock. A failed load leaves the map alone: a placement that
        // was ready stays ready.
        std::lock_guard lock(s->mutex);
        s->ready[placementId] = true;
      }
      if (s->listener != nullptr) {
        s->listener->OnAdLoaded(placementId);
      }
    } else if (s->listener != nullptr) {
      s->listener->OnAdFailedToLoad(placementId, error, message);
    }
  });
}

bool SecondaryAdNetwork::IsReady(const std::string& placementId) const {
  std::lock_guard lock(state->mutex);
  const auto it = state->ready.find(placementId);
  return it != state->ready.end() && it->second;
}

int SecondaryAdNetwork::LoadRequests(const std::string& placementId) const {
  const auto it = loadRequests.find(placementId);
  return it == loadRequests.end() ? 0 : it->second;
}

void SecondaryAdNetwork::Show(const std::string& placementId) {
  AdThread& thread = AdThread::Current();
  auto fail = [&](SecondaryShowError error, std::string message) {
    thread.Post(0.0, state, [s = state.get(), placementId, error, message = std::move(message)] {
      if (s->listener != nullptr) {
        s->listener->OnShowFailure(placementId, error, message);
      }
    });
  };
  const Placement* placement = Find(placementId);
  // The order of the checks picks the error: an unknown placement on an uninitialised network
  // reports NotInitialized, not InvalidArgument.
  if (!state->initialized) {
    fail(SecondaryShowError::NotInitialized, "the network is not initialised");
    return;
  }
  if (placement == nullptr) {
    fail(SecondaryShowError::InvalidArgument, "no placement of that name");
    return;
  }
  // There is one overlay for all placements, so a running ad blocks the others as well. This comes
  // before the ready check, so a placement that has not loaded also reports AlreadyShowing here.
  if (overlay) {
    fail(SecondaryShowError::AlreadyShowing, "an ad is on the screen already");
    return;
  }
  if (!IsReady(placementId)) {
    fail(SecondaryShowError::NotReady, "the placement has not loaded");
    return;
  }
  // Held weakly so that the overlay's callbacks do not keep the state alive after the network has
  // gone.
  std::weak_ptr<State> weak = state;
  AdOverlay::Listener listener;
  listener.clicked = [weak, placementId] {
    if (auto alive = weak.lock()) {
      AdThread::Current().Post(0.0, alive, [s = alive.get(), placementId] {
        if (s->listener != nullptr) {
          s->listener->OnShowClick(placementId);
        }
      });
    }
  };
  listener.closed = [weak, placementId](bool watchedToEnd) {
    if (auto alive = weak.lock()) {
      const auto how = watchedToEnd ? SecondaryShowCompletionState::Completed : SecondaryShowCompletionState::Skipped;
      AdThread::Current().Post(0.0, alive, [s = alive.get(), placementId, how] {
        if (s->listener != nullptr) {
          s->listener->OnShowComplete(placementId, how);
        }
      });
    }
  };
  // The prefix is for the overlay only: in test mode a placement "bonus" is labelled "Test ad:
  // bonus", while the listener still hears "bonus".
  const std::string label = (testMode ? "Test ad: " : "") + placementId;
  try {
    overlay = &AdOverlay::Show(thread.presentation,
                               placement->rewarded ? AdOverlay::Kind::Rewarded : AdOverlay::Kind::Interstitial, label,
                               std::move(listener));
  } catch (const std::exception& ex) {
    fail(SecondaryShowError::VideoPlayerError, ex.what());
    return;
  }
  // Posted only after the overlay was created, so a show that throws reports VideoPlayerError and
  // no start.
  thread.Post(0.0, state, [s = state.get(), placementId] {
    if (s->listener != nullptr) {
      s->listener->OnShowStart(placementId);
    }
  });
}

} // namespace services
