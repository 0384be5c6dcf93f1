#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// The automation script commands that change the game itself rather than feed its
// input (set-pref, place, kill, load-scene, set-mission-won): a recording keeps their
// text, and its replay runs them again before the same frame.
class RecordedCommands {
public:
  static bool ChangesTheGame(const std::string& commandName);
  // Runs a recorded command's line on `engine` without running frames (the frames it
  // ran are in the recording); false with the reason when it fails.
  static bool Run(engine::Engine& engine, const std::string& line, std::string& why);
};

} // namespace app
