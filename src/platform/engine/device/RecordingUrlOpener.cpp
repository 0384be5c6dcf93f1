/*
 * Logs the address, appends it to the requests in call order and reports success.
 */
#include "platform/engine/device/RecordingUrlOpener.h"

#include "platform/engine/Log.h"

namespace engine {

bool RecordingUrlOpener::Open(const std::string& url) {
  Log::Info("not opened in this run: " + url);
  requests.push_back(url);
  return true;
}

} // namespace engine
