/*
 * Words the place named in load errors and stores references to be resolved later.
 */
#include "platform/engine/LoadContext.h"

#include "platform/engine/LoadError.h"

namespace engine {

std::string LoadContext::Where() const {
  std::string where = file;
  if (!objectPath.empty()) {
    where += ", object ";
    where += objectPath;
  }
  if (!field.empty()) {
    where += ", field ";
    where += field;
  }
  return where;
}

void LoadContext::Fail(std::string_view message) const {
  throw LoadError(Where() + ": " + std::string(message));
}

// Copies the current origin, object path and field, because the marks will have moved on when
// `assign` runs.
void LoadContext::Defer(std::string path, std::function<void(GameObject&, LoadContext&)> assign) {
  pending.push_back(Pending{std::move(path), origin, objectPath, field, std::move(assign)});
}

} // namespace engine
