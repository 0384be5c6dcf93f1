#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a program of the system (the browser opener) with its arguments, one string
// each, never through a shell.
class ProgramLauncher {
public:
  virtual ~ProgramLauncher() = default;
  // argv[0] is the program, looked up on PATH. False when it could not be started.
  virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

} // namespace engine
