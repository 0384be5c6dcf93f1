/*
 * Words the places of registrations for messages, and offers two ways to refuse one: an exception
 * for a name taken twice, and an abort with a message on the error stream.
 */
#include "platform/engine/Registration.h"

#include <cstdlib>
#include <iostream>

namespace engine {

std::string SourceText(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line());
}

std::string TableEntryText(const std::source_location& table, std::size_t index) {
  // Entries are counted from one for the reader: index 0 gives "entry 1".
  return SourceText(table) + ", entry " + std::to_string(index + 1);
}

void RefuseDuplicate(std::string_view kind, std::string_view name, std::string_view first, std::string_view second) {
  throw DuplicateRegistration(std::string(kind) + " '" + std::string(name) + "' is registered twice: at " +
                              std::string(first) + " and at " + std::string(second));
}

void StopAtStartUp(std::string_view message) {
  // std::abort runs no destructors or exit handlers, so the message has to be written out first.
  std::cerr << "error at start-up: " << message << std::endl;
  std::abort();
}

} // namespace engine
