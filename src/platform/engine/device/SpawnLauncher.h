#pragma once

#include "platform/engine/device/ProgramLauncher.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Starts programs for real with posix_spawnp: each argument reaches the program as it
// is, with no shell to split or expand it. The window uses it to open the browser.
class SpawnLauncher final : public ProgramLauncher {
public:
  // Starts the program and lets it run on; it is reaped when it ends.
  bool Launch(const std::vector<std::string>& argv) override;
  // Starts the program and waits for it: its exit status, or nothing when it could not
  // be started or did not exit normally.
  std::optional<int> RunToEnd(const std::vector<std::string>& argv);

private:
  // The child's process id, or -1 (logged) when it could not be started.
  static int Spawn(const std::vector<std::string>& argv);
};

} // namespace engine
