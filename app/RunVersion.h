#pragma once

#include <filesystem>
#include <string>

namespace app {

// Short names of what a run is made of, kept in its recording so that a replay can say
// why it went another way: the content folder and the program.
class RunVersion {
public:
  // A hash of every file under `root` (its path there and its bytes), in hex.
  static std::string Content(const std::filesystem::path& root);
  // The build: its type and compiler, and the size and time of the running program.
  static std::string Build();
};

} // namespace app
