#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;

// "GameManager on /Game/GameManager": how the log names a component.
std::string DescribeComponent(const Component* component);

// Writes a fault that ended `what` (a hook, a routine, a deferred call) to the log.
void ReportFailure(const Component* component, std::string_view what, const std::exception_ptr& error);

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

} // namespace engine
