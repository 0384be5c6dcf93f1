#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scheduler;
struct RoutineState;

// A timed routine: a coroutine that a component starts and the frame loop steps.
//
//   Routine Door::OpenSlowly() {
//     co_await WaitSeconds(0.5);          // game seconds
//     co_await WaitScaled(1);             // 1 x the time scale at the start of the wait
//     co_await WaitUntil([&] { return unlocked; });
//     co_await Swing();                   // another routine, run to its end
//   }
//
// A routine is lazy: nothing runs until Component::StartRoutine or co_await.
class [[nodiscard]] Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it inside the awaiting one until it ends; a fault in it
  // ends the awaiting routine too, as it would a plain call.
  struct NestedAwaiter {
    Handle child;
    std::shared_ptr<RoutineState> childState;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume();
  };
  NestedAwaiter operator co_await() && noexcept;

private:
  friend class Scheduler;
  explicit Routine(Handle h) : handle(h) {}
  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }
  Handle handle;
};

// What a started routine is doing. Owned by the scheduler.
enum class WaitKind { Running, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Routine, Done };

struct RoutineState {
  Scheduler* scheduler = nullptr;
  std::weak_ptr<RoutineState> self;
  Routine::Handle handle;
  Component* owner = nullptr;

  WaitKind wait = WaitKind::Running;
  double target = 0.0;
  double elapsed = 0.0;
  std::uint64_t since = 0; // frame on which the current wait began
  bool sinceEndOfFrame = false;
  std::function<bool()> until;
  std::shared_ptr<RoutineState> awaited; // the routine this one waits for

  RoutineState* nestedParent = nullptr; // set when run by co_await inside another
  std::exception_ptr pendingError;      // a nested routine's fault, raised on resume
  bool running = false;
  bool stopRequested = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

// A started routine, to stop it or to wait for it.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

  struct Awaiter {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
  };
  // Waits until the routine has ended (finished, stopped or failed).
  Awaiter operator co_await() const;

private:
  friend class Scheduler;
  std::weak_ptr<RoutineState> state;
};

// The waits a routine can co_await.
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0.0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time; always at least one frame.
WaitAwaiter WaitSeconds(double seconds);
// Waits `k` times the time scale at the start of the wait, in game seconds: at any
// time scale that is k seconds of real time.
WaitAwaiter WaitScaled(double k);
// Waits `seconds` of real time, whatever the time scale.
WaitAwaiter WaitRealSeconds(double seconds);
namespace detail {
// A routine can be stopped while it waits (its component destroyed, a scene change).
// This compiler then destroys the temporaries of the co_await expression twice, so a
// condition written in place must have nothing to destroy: capture `this`, pointers,
// numbers or references. A condition that holds more (a Ref, a string) is named first:
//   auto ready = [target] { return !target; };
//   co_await WaitUntil(ready);
template <class F> constexpr void CheckConditionTemporary() {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                "a condition written inside co_await may hold only this, pointers, numbers or references; "
                "name it first (auto ready = [...] {...}; co_await WaitUntil(ready);)");
}
WaitAwaiter MakeUntil(std::function<bool()> condition);
} // namespace detail

// Waits until `condition` holds, looking once a frame from the next frame on.
template <class F> WaitAwaiter WaitUntil(F&& condition) {
  detail::CheckConditionTemporary<F>();
  return detail::MakeUntil(std::function<bool()>(std::forward<F>(condition)));
}
template <class F> WaitAwaiter WaitWhile(F&& condition) {
  detail::CheckConditionTemporary<F>();
  std::function<bool()> holds(std::forward<F>(condition));
  return detail::MakeUntil([holds = std::move(holds)] { return !holds(); });
}
// Resumes on the next frame, with the routines.
WaitAwaiter NextFrame();
// Resumes at the end of this frame, after the late updates and the drawing.
WaitAwaiter EndOfFrame();

} // namespace engine
