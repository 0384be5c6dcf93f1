/*
 * Joins the arguments with spaces for the log line alone; the kept request holds them as separate
 * strings, and the result is always true.
 */
#include "platform/engine/device/RecordingLauncher.h"

#include "platform/engine/Log.h"

namespace engine {

bool RecordingLauncher::Launch(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) {
    line += line.empty() ? "" : " ";
    line += a;
  }
  Log::Info("not started in this run: " + line);
  launches.push_back(argv);
  return true;
}

} // namespace engine
