#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when game code reaches through a reference that is empty: never set in the
// scene data, or pointing at an object that has been destroyed. The engine's error
// boundary logs it and ends the operation, like any fault in authored data.
class MissingReference : public std::runtime_error {
public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
