#pragma once

#include <cstddef>
#include <exception>
#include <source_location>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The rule every registry of the game follows (component types, the fields and
// operations of one type, engine services, AI actions, the catalogues): a name is taken
// once. A second registration under a taken name is a build fault, refused when the
// program starts with the places of both registrations.
class DuplicateRegistration : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// "file:line" of a registration, for messages.
std::string SourceText(const std::source_location& where);
// "file:line, entry N" of the entry at `index` of a table written at `table`.
std::string TableEntryText(const std::source_location& table, std::size_t index);

// Raises DuplicateRegistration: "<kind> '<name>' is registered twice: at <first> and at <second>".
[[noreturn]] void RefuseDuplicate(std::string_view kind, std::string_view name, std::string_view first,
                                  std::string_view second);

// Writes "error at start-up: <message>" to the error stream and ends the program.
[[noreturn]] void StopAtStartUp(std::string_view message);

// Runs one registration made as the program starts (a REGISTER_... line in a .cpp file):
// a registration the registry refuses stops the program before main, with its message,
// rather than leaving the fault for the first scene that names it.
template <class F> bool RegisterAtStartUp(F&& registration) noexcept {
  try {
    registration();
  } catch (const std::exception& e) {
    StopAtStartUp(e.what());
  }
  return true;
}

// The same rule for a table written out in one place (a catalogue): the first two entries
// under one name are refused, each named by its place in the table written at `table`.
template <class Entry, class Name>
void CheckTableNames(std::string_view kind, std::span<const Entry> entries, Name Entry::*name,
                     const std::source_location& table) {
  for (std::size_t later = 1; later < entries.size(); ++later) {
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      if (entries[earlier].*name == entries[later].*name) {
        RefuseDuplicate(kind, entries[later].*name, TableEntryText(table, earlier), TableEntryText(table, later));
      }
    }
  }
}

} // namespace engine
