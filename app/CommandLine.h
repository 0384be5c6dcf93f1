#pragma once

#include "DeviceOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What `commando` was asked to do.
struct Options {
  bool headless = false;
  bool help = false;
  std::filesystem::path dataDir;    // empty: the default data directory
  std::filesystem::path contentDir; // empty: the content the game was built with
  int scene = 0;
  // --pref KEY=VALUE: saved before the first scene loads, in order.
  std::vector<std::pair<std::string, std::string>> prefs;
  double dt = 1.0 / 60.0;
  std::uint64_t seed = 0;
  std::uint64_t maxFrames = 0; // 0: no limit (a run without a script stops at 600)
  std::string script;          // file, "-" for standard input, empty for none
  bool autopilot = false;      // the autopilot plays the soldier from the start
  std::filesystem::path logFile;
  std::filesystem::path profileFile; // --profile: per-part frame times as CSV
  std::filesystem::path recordFile;  // --record: the run's inputs and checksums
  std::filesystem::path replayFile;  // --replay: a recording to play back
  DeviceOptions device;              // --system-memory, --graphics-memory
  // The window.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string screenshot; // save the frame at `at` seconds as this PNG, then exit
  double at = 1.0;
};

// Reads the command line; on a fault returns nullopt with the reason in `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text of `commando --help`.
std::string HelpText();

} // namespace app
