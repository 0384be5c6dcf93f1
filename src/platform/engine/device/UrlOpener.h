#pragma once

#include <string>

namespace engine {

// Hands a web address to the system's browser. The desktop layer has the real one;
// headless runs and tests record the requests instead.
class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  // False when the address could not be handed over.
  virtual bool Open(const std::string& url) = 0;
};

} // namespace engine
