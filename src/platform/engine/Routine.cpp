/*
 * Joins C++ coroutines to the scheduler. A Routine owns its coroutine frame until Release hands it
 * on, and destroys it if nobody took it. The wait functions only build a WaitAwaiter; the wait
 * begins when co_await calls await_suspend, which passes its kind and amount to the scheduler
 * found through the promise's state.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far would leak if its handle were simply overwritten.
    if (handle) {
      handle.destroy();
    }
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) {
    handle.destroy(); // never started
  }
}

Routine::NestedAwaiter Routine::operator co_await() && noexcept {
  // Release empties this Routine, so its destructor does not destroy the frame the awaiter now
  // carries.
  return NestedAwaiter{Release(), nullptr};
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
  RoutineState& parentState = *parent.promise().state;
  childState = parentState.scheduler->StartNested(parentState, child);
  child = {};
  // Returning false resumes the parent immediately, so it must not also be left among the child's
  // waiters.
  if (childState->wait == WaitKind::Done) {
    return false; // ran to its end at once: carry on without a frame's pause
  }
  parentState.scheduler->AddWaiter(parentState, childState);
  return true;
}

void Routine::NestedAwaiter::await_resume() {
  // A nested fault arrives through the parent's pendingError. It is cleared before the rethrow, so
  // a parent that catches it does not meet it again at its next nested await.
  if (childState && childState->nestedParent != nullptr) {
    RoutineState& parent = *childState->nestedParent;
    if (parent.pendingError) {
      std::exception_ptr error = parent.pendingError;
      parent.pendingError = nullptr;
      std::rethrow_exception(error);
    }
  }
}

bool RoutineHandle::IsRunning() const {
  auto s = state.lock();
  return s && s->wait != WaitKind::Done;
}

RoutineHandle::Awaiter RoutineHandle::operator co_await() const {
  // An expired state locks to null, which await_ready treats as already ended.
  return Awaiter{state.lock()};
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  return !target || target->wait == WaitKind::Done;
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle waiter) {
  RoutineState& waiterState = *waiter.promise().state;
  waiterState.scheduler->AddWaiter(waiterState, target);
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState& state = *h.promise().state;
  state.scheduler->BeginWait(state, kind, amount, std::move(until));
}

WaitAwaiter WaitSeconds(double seconds) {
  return WaitAwaiter{WaitKind::GameSeconds, seconds, {}};
}

WaitAwaiter WaitScaled(double k) {
  // The scale is read once, here: k = 2 at scale 0.5 gives 1 game second, and later scale changes
  // do not alter that amount.
  return WaitAwaiter{WaitKind::GameSeconds, k * Time::Scale(), {}};
}

WaitAwaiter WaitRealSeconds(double seconds) {
  return WaitAwaiter{WaitKind::RealSeconds, seconds, {}};
}

WaitAwaiter detail::MakeUntil(std::function<bool()> condition) {
  return WaitAwaiter{WaitKind::Until, 0.0, std::move(condition)};
}

WaitAwaiter NextFrame() {
  return WaitAwaiter{WaitKind::NextFrame, 0.0, {}};
}

WaitAwaiter EndOfFrame() {
  return WaitAwaiter{WaitKind::EndOfFrame, 0.0, {}};
}

} // namespace engine
