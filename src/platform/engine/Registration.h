#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The rule every registry of the game follows (component types, the operations and
// fields of one type, engine services, AI actions, the catalogues): a name is taken
// once. A second registration under a taken name is a build fault, refused when the
// program starts with the places of both registrations.
class DuplicateRegistration : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// "file:line" of a registration, for messages.
std::string SourceText(const std::source_location& where);

// Raises DuplicateRegistration: "<kind> '<name>' is registered twice: at <first> and at <second>".
[[noreturn]] void RefuseDuplicate(std::string_view kind, std::string_view name, std::string_view first,
                                  std::string_view second);

} // namespace engine
