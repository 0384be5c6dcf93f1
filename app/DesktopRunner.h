#pragma once

#include "CommandLine.h"

#include <string>

namespace app {

// Runs the game in a window: real frame durations (capped at 0.1 s so a stall does
// not replay as a burst of game time), drawing, sound and the devices. With
// --screenshot it steps fixed frames up to --at seconds, saves the frame and ends.
class DesktopRunner {
public:
  explicit DesktopRunner(Options options) : options(std::move(options)) {}
  // The exit status; 3 when no window could be opened (the caller may go headless).
  int Run();
  static constexpr int kNoWindow = 3;

private:
  Options options;
};

} // namespace app
