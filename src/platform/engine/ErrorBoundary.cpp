/*
 * Turns a caught exception into one log line that names the operation, the component and its
 * object; the start-up variant also keeps that line in the current engine context.
 */
#include "platform/engine/ErrorBoundary.h"

#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

std::string DescribeComponent(const Component* component) {
  if (component == nullptr) {
    return "the engine";
  }
  std::string text(component->TypeName());
  text += " on ";
  text += component->Owner().Path();
  return text;
}

std::string ReportFailure(const Component* component, std::string_view what, const std::exception_ptr& error) {
  std::string reason = "unknown fault";
  try {
    // Rethrowing needs a non-null pointer; a null one, like a thrown value that is no
    // std::exception, keeps the default reason.
    if (error) {
      std::rethrow_exception(error);
    }
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
  }
  std::string line(what);
  line += " of ";
  line += DescribeComponent(component);
  line += " failed: ";
  line += reason;
  Log::Error(line);
  return line;
}

void ReportStartUpFailure(const Component* component, std::string_view what, const std::exception_ptr& error) {
  std::string line = ReportFailure(component, what, error);
  // GuardedStartUp is noexcept, so an exception leaving this step would terminate the program.
  try {
    EngineContext::Current().NoteStartUpFailure(std::move(line));
  } catch (...) {
    // Out of memory while keeping the line: the log has it.
  }
}

} // namespace engine
