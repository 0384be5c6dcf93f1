#pragma once

#include "platform/engine/device/UrlOpener.h"

#include <string>
#include <vector>

namespace engine {

// Opens nothing: writes each request to the log and keeps it. Headless runs and tests
// use it, so that no browser opens.
class RecordingUrlOpener final : public UrlOpener {
public:
  bool Open(const std::string& url) override;
  const std::vector<std::string>& Requests() const { return requests; }

private:
  std::vector<std::string> requests;
};

} // namespace engine
