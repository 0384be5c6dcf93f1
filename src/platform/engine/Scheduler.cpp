/*
 * Runs coroutines and delayed calls against the frame clock. Launch registers a routine and runs
 * it at once up to its first suspension, where an awaiter records the wait through BeginWait or
 * AddWaiter. The per-frame passes then resume routines whose wait is over, and Finish is the
 * common end for completion, failure and stopping, waking whoever awaited the routine. Ended
 * routines and calls are only marked during a pass and erased after it, because user code run from
 * a pass can start, stop or cancel others.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/ErrorBoundary.h"

#include <algorithm>

namespace engine {
namespace {

// Sums of frame durations carry rounding; a wait counts as over when it is short of
// its target by no more than this fraction of it.
constexpr double kWaitTolerance = 1e-9;

// Ten steps of 0.1 add up to 0.9999999999999999, which still reaches a target of 1 because the
// limit is 0.999999999. A target of 0 is reached at once.
bool Reached(double elapsed, double target) {
  return elapsed >= target * (1.0 - kWaitTolerance);
}

} // namespace

Scheduler::~Scheduler() {
  // Destroys the coroutine frames directly instead of through Finish, so no waiting routine is
  // resumed during teardown.
  for (auto& s : routines) {
    if (s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
    s->wait = WaitKind::Done;
  }
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) {
    return {};
  }
  // The routine has already run to its first suspension when Start returns, and may even have
  // finished.
  auto state = Launch(owner, h, nullptr);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Scheduler::StartNested(RoutineState& parent, Routine::Handle child) {
  // The child takes the parent's owner, so StopOwnedBy finds both.
  return Launch(parent.owner, child, &parent);
}

std::shared_ptr<RoutineState> Scheduler::Launch(Component* owner, Routine::Handle handle, RoutineState* nestedParent) {
  auto state = std::make_shared<RoutineState>();
  state->scheduler = this;
  state->self = state;
  state->handle = handle;
  state->owner = owner;
  state->nestedParent = nestedParent;
  state->since = clock.frame;
  // Must be set before Resume, because the coroutine body can begin a wait straight away and its
  // awaiters work on this state.
  handle.promise().state = state.get();
  routines.push_back(state);
  Resume(state);
  return state;
}

void Scheduler::BeginWait(RoutineState& state, WaitKind kind, double amount, std::function<bool()> until) {
  state.wait = kind;
  state.target = amount;
  state.elapsed = 0.0;
  // The frame in which a wait begins does not count towards it: a wait begun in frame 10 first
  // gains time in frame 11.
  state.since = clock.frame;
  state.sinceEndOfFrame = inEndOfFrame;
  state.until = std::move(until);
}

// The target must not have finished yet, since Finish goes through its waiters once and would not
// wake one added later.
void Scheduler::AddWaiter(RoutineState& waiter, const std::shared_ptr<RoutineState>& target) {
  waiter.wait = WaitKind::Routine;
  waiter.awaited = target;
  waiter.since = clock.frame;
  target->waiters.push_back(waiter.self);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->wait == WaitKind::Done || !state->handle) {
    return;
  }
  state->wait = WaitKind::Running;
  state->awaited.reset();
  state->until = nullptr;
  // While this is set, StopState only leaves a request, which is honoured below once the coroutine
  // has suspended.
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->handle.done()) {
    Finish(state, state->handle.promise().error);
  } else if (state->stopRequested) {
    Finish(state, nullptr);
  }
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state, std::exception_ptr error) {
  if (state->wait == WaitKind::Done) {
    return;
  }
  // Marked first, since destroying the frame runs destructors of its locals, and a stop made from
  // there must find the routine already ended.
  state->wait = WaitKind::Done;
  if (state->handle) {
    state->handle.destroy();
    state->handle = {};
  }
  // The condition stays until the state goes: this may run from inside it (a condition
  // that destroys its own component).
  // A routine run inside another is part of it: it ends with it.
  if (auto awaited = std::move(state->awaited); awaited && awaited->nestedParent == state.get()) {
    // Only a nested child is stopped. A routine that was started separately and merely awaited
    // keeps running.
    StopState(awaited);
  }
  RoutineState* parent = state->nestedParent;
  if (error) {
    if (parent != nullptr && parent->wait != WaitKind::Done) {
      // Stored before the waiters are resumed below, so the parent finds the error when it wakes.
      parent->pendingError = error; // raised in the parent where it awaited this one
    } else {
      ReportFailure(state->owner, "routine", error);
    }
  }
  // Moved out so that resumed routines cannot change the list being walked. Waiters wake at once,
  // in the same frame, and also when this routine was stopped rather than completed.
  auto waiters = std::move(state->waiters);
  for (auto& weak : waiters) {
    if (auto waiter = weak.lock(); waiter && waiter->wait == WaitKind::Routine && waiter->awaited == state) {
      Resume(waiter);
    }
  }
}

void Scheduler::StopState(const std::shared_ptr<RoutineState>& state) {
  if (state->wait == WaitKind::Done) {
    return;
  }
  // A coroutine may be destroyed only while suspended, so one that stops itself has to reach its
  // next suspension first.
  if (state->running) {
    state->stopRequested = true; // ends when it next suspends
    return;
  }
  Finish(state, nullptr);
}

void Scheduler::Stop(const RoutineHandle& handle) {
  if (auto state = handle.state.lock()) {
    StopState(state);
  }
}

void Scheduler::StopOwnedBy(const Component* owner) {
  // Stopping a routine can resume its waiters, which may start new ones; the index and the fresh
  // size cope with a growing list.
  for (std::size_t i = 0; i < routines.size(); ++i) {
    auto state = routines[i];
    if (state->owner == owner) {
      StopState(state);
    }
  }
}

void Scheduler::ResumeRoutines() {
  // The count is fixed up front, so routines started during this pass are not stepped in it.
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto state = routines[i];
    if (state->since >= clock.frame) {
      continue; // its wait began this frame
    }
    bool ready = false;
    switch (state->wait) {
    case WaitKind::NextFrame:
      ready = true;
      break;
    case WaitKind::GameSeconds:
      state->elapsed += clock.gameDelta;
      ready = Reached(state->elapsed, state->target);
      break;
    case WaitKind::RealSeconds:
      // Uses the real frame time where the case above uses the game time. With a target of 0.5 and
      // steps of 0.2, the wait ends on the third step, at 0.6.
      state->elapsed += clock.realDelta;
      ready = Reached(state->elapsed, state->target);
      break;
    case WaitKind::Until: {
      bool holds = false;
      std::exception_ptr fault;
      try {
        holds = state->until();
      } catch (...) {
        fault = std::current_exception();
      }
      if (fault) {
        // A condition that throws ends the routine without resuming it; the error goes to the
        // parent or is reported.
        Finish(state, fault);
        continue;
      }
      // If the condition stopped its own routine, Resume sees Done and does nothing.
      ready = holds;
      break;
    }
    default:
      // Waits on another routine are ended by Finish, and end-of-frame waits by
      // ResumeAtEndOfFrame.
      break;
    }
    if (ready) {
      Resume(state);
    }
  }
  Compact();
}

void Scheduler::ResumeAtEndOfFrame() {
  std::vector<std::shared_ptr<RoutineState>> due;
  for (auto& state : routines) {
    // A wait begun earlier in this frame is due now, but one begun during an end-of-frame pass is
    // held until a later frame.
    if (state->wait == WaitKind::EndOfFrame && !(state->since == clock.frame && state->sinceEndOfFrame)) {
      due.push_back(state);
    }
  }
  inEndOfFrame = true;
  for (auto& state : due) {
    // Checked again because a routine resumed earlier in this loop may have stopped this one.
    if (state->wait == WaitKind::EndOfFrame) {
      Resume(state);
    }
  }
  inEndOfFrame = false;
  Compact();
}

// Erasing shifts the list, so this runs only after the passes have finished walking it.
void Scheduler::Compact() {
  routines.erase(std::remove_if(routines.begin(), routines.end(),
                                [](const std::shared_ptr<RoutineState>& s) { return s->wait == WaitKind::Done; }),
                 routines.end());
}

void Scheduler::CallLater(Component* owner, std::string name, double delay, std::function<void()> call) {
  // Stamped with the current frame, so even a delay of 0 runs in the next frame at the earliest.
  deferred.push_back(Deferred{owner, std::move(name), std::move(call), delay, 0.0, clock.frame, false});
}

void Scheduler::Cancel(const Component* owner, std::string_view name) {
  for (auto& d : deferred) {
    if (d.owner == owner && d.name == name) {
      // Only marked, because this may be called from a deferred call while RunDeferredCalls walks
      // the list. Duplicates of the name are all cancelled.
      d.cancelled = true;
    }
  }
}

void Scheduler::CancelOwnedBy(const Component* owner) {
  for (auto& d : deferred) {
    if (d.owner == owner) {
      d.cancelled = true;
    }
  }
}

bool Scheduler::IsPending(const Component* owner, std::string_view name) const {
  return std::any_of(deferred.begin(), deferred.end(),
                     [&](const Deferred& d) { return !d.cancelled && d.owner == owner && d.name == name; });
}

void Scheduler::RunDeferredCalls() {
  // Calls added by the calls run here lie beyond this count and wait for a later frame.
  const std::size_t count = deferred.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (deferred[i].cancelled || deferred[i].since >= clock.frame) {
      continue;
    }
    deferred[i].elapsed += clock.gameDelta;
    if (!Reached(deferred[i].elapsed, deferred[i].delay)) {
      continue;
    }
    // The call may schedule more calls, which moves the list: take what we need first.
    deferred[i].cancelled = true;
    // The entry is already marked, so IsPending is false while its call runs, and the call may
    // schedule itself again under the same name.
    std::function<void()> call = std::move(deferred[i].call);
    const Component* owner = deferred[i].owner;
    const std::string what = "deferred call " + deferred[i].name;
    Guarded(owner, what, call);
  }
  deferred.erase(std::remove_if(deferred.begin(), deferred.end(), [](const Deferred& d) { return d.cancelled; }),
                 deferred.end());
}

std::size_t Scheduler::RunningRoutines() const {
  // Finished routines stay in the list until Compact, so the size alone would count too many.
  return static_cast<std::size_t>(
      std::count_if(routines.begin(), routines.end(), [](const auto& s) { return s->wait != WaitKind::Done; }));
}

std::size_t Scheduler::PendingCalls() const {
  return static_cast<std::size_t>(
      std::count_if(deferred.begin(), deferred.end(), [](const Deferred& d) { return !d.cancelled; }));
}

} // namespace engine
