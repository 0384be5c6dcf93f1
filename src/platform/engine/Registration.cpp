#include "platform/engine/Registration.h"

namespace engine {

std::string SourceText(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line());
}

void RefuseDuplicate(std::string_view kind, std::string_view name, std::string_view first, std::string_view second) {
  throw DuplicateRegistration(std::string(kind) + " '" + std::string(name) + "' is registered twice: at " +
                              std::string(first) + " and at " + std::string(second));
}

} // namespace engine
