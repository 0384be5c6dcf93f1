#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;

// "GameManager on /Game/GameManager": how the log names a component.
std::string DescribeComponent(const Component* component);

// Writes a fault that ended `what` (a hook, a routine, a deferred call) to the log and
// returns the line written.
std::string ReportFailure(const Component* component, std::string_view what, const std::exception_ptr& error);
// The same for a start-up hook (creation, start); the engine keeps the line as a
// start-up failure of the run (EngineContext::StartUpFailures).
void ReportStartUpFailure(const Component* component, std::string_view what, const std::exception_ptr& error);

// The error boundary: runs `operation`; a fault out of it is logged with the
// component and its object, ends that operation only, and the game goes on.
// Returns false when the operation failed.
template <class F> bool Guarded(const Component* component, std::string_view what, F&& operation) noexcept {
  try {
    std::forward<F>(operation)();
    return true;
  } catch (...) {
    ReportFailure(component, what, std::current_exception());
    return false;
  }
}

// The error boundary of a start-up hook: as Guarded, and the fault is kept as a start-up
// failure of the run.
template <class F> bool GuardedStartUp(const Component* component, std::string_view what, F&& operation) noexcept {
  try {
    std::forward<F>(operation)();
    return true;
  } catch (...) {
    ReportStartUpFailure(component, what, std::current_exception());
    return false;
  }
}

} // namespace engine
