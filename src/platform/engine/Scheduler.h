/*
 * Declares the object that advances coroutines and named delayed calls once per frame. Component
 * code starts, stops and cancels work, the frame loop drives the stepping methods, and awaiters
 * report each new wait. All timing comes from one shared clock.
 */
#pragma once

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Steps the timed routines and the deferred calls of every component.
class Scheduler {
public:
  // Only a reference is kept, so the clock must outlive the scheduler.
  explicit Scheduler(const Clock& clock) : clock(clock) {}
  ~Scheduler();
  // Routine states point back to their scheduler and the destructor destroys their frames, so a
  // copy would destroy them twice.
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopOwnedBy(const Component* owner);

  // Frame stage 4: routines whose wait is over resume, then deferred calls run.
  void ResumeRoutines();
  void RunDeferredCalls();
  // Frame stage 7: routines waiting for the end of the frame resume.
  void ResumeAtEndOfFrame();

  void CallLater(Component* owner, std::string name, double delay, std::function<void()> call);
  void Cancel(const Component* owner, std::string_view name);
  void CancelOwnedBy(const Component* owner);
  bool IsPending(const Component* owner, std::string_view name) const;

  std::size_t RunningRoutines() const;
  std::size_t PendingCalls() const;
  const Clock& GetClock() const { return clock; }

  // Used by the awaiters.
  std::shared_ptr<RoutineState> StartNested(RoutineState& parent, Routine::Handle child);
  void BeginWait(RoutineState& state, WaitKind kind, double amount, std::function<bool()> until);
  void AddWaiter(RoutineState& waiter, const std::shared_ptr<RoutineState>& target);
  // Set while ResumeAtEndOfFrame resumes routines; BeginWait copies it into the state.
  bool inEndOfFrame = false;

private:
  struct Deferred {
    // Used with name to find calls to cancel.
    Component* owner;
    std::string name;
    std::function<void()> call;
    double delay;
    double elapsed = 0.0;
    // Frame of the request; time is added only in later frames.
    std::uint64_t since;
    // Also set when the call runs, so one flag marks entries to erase.
    bool cancelled = false;
  };

  std::shared_ptr<RoutineState> Launch(Component* owner, Routine::Handle handle, RoutineState* nestedParent);
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(const std::shared_ptr<RoutineState>& state, std::exception_ptr error);
  void StopState(const std::shared_ptr<RoutineState>& state);
  void Compact();

  const Clock& clock;
  // Shared ownership lets a pass hold a state while the list changes.
  std::vector<std::shared_ptr<RoutineState>> routines;
  std::vector<Deferred> deferred;
  bool runningDeferred = false;
};

} // namespace engine
