#pragma once

#include "platform/engine/device/ProgramLauncher.h"

#include <string>
#include <vector>

namespace engine {

// Starts nothing: writes each request to the log and keeps it. Headless runs and tests
// use it, so that no browser opens.
class RecordingLauncher final : public ProgramLauncher {
public:
  bool Launch(const std::vector<std::string>& argv) override;
  const std::vector<std::vector<std::string>>& Launches() const { return launches; }

private:
  std::vector<std::vector<std::string>> launches;
};

} // namespace engine
