#pragma once

#include "Recording.h"
#include "WorldState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Plays a recording back into a running game: before each frame it feeds that frame's
// recorded events in their order (and gives the frame its recorded duration and screen
// size); after it, it checks the world's checksum against the recorded one. At the
// first frame that differs it goes on to the next frame with recorded object states,
// names the first object whose state differs, and stops with a report that says what
// the recording was made with and what this run is made of.
class ReplayPlayer {
public:
  // `runCommand` runs a recorded script command (set-pref, place...) without frames.
  ReplayPlayer(engine::Engine& engine, const Recording& recording, std::string content, std::string build,
               std::function<bool(const std::string&, std::string&)> runCommand);

  // Feeds the next frame's events; returns its real duration.
  double BeforeFrame();
  // Checks the frame just run; false once the replay has diverged (see Report).
  bool AfterFrame();

  bool Done() const { return frame >= recording.Frames(); }
  bool Diverged() const { return !report.empty(); }
  // Why the replay diverged, in lines for the player or a bug report.
  const std::string& Report() const { return report; }
  std::uint64_t FramesPlayed() const { return frame; }
  // The mission was won at some frame of the replay.
  bool Won() const { return won; }

private:
  void Diverge(const std::string& why);
  std::string Versions() const;
  void NameObject(const std::vector<WorldState::Entry>& entries, const RecordedObjects* states);

  engine::Engine& engine;
  const Recording& recording;
  std::string content, build;
  std::function<bool(const std::string&, std::string&)> runCommand;
  std::uint64_t frame = 0;
  std::size_t nextEvent = 0, nextState = 0;
  std::uint64_t divergedAt = 0; // the first frame whose checksum differs
  double divergedAtTime = 0.0;
  bool won = false;
  std::string report;
};

} // namespace app
