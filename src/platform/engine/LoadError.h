#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Scene data that cannot be loaded: the message names the file, the object path and
// the field. Nothing of a refused file runs.
class LoadError : public std::runtime_error {
public:
  explicit LoadError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
