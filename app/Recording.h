#pragma once

#include "platform/engine/InputFeed.h"
#include "platform/engine/PrefStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Something a recorded run was given before one of its frames, in the order given.
struct RecordedEvent {
  enum Kind {
    Feed,      // a finger, key, text, virtual button or axis (engine::InputFeed)
    Aim,       // the aim flag of the play controls, as the autopilot holds it
    AutoRun,   // the auto-run flag of the play controls, as the autopilot holds it
    Command,   // a script command that changes the game directly (set-pref, place...)
    Duration,  // the frame's real duration, where it is not the run's fixed one
    ScreenSize // the screen's size in pixels changed
  };
  std::uint64_t frame = 0; // 1 is the recording's first frame
  Kind kind = Feed;
  engine::InputFeed feed;
  bool aim = false; // Aim's flag, or AutoRun's
  std::string command;
  double duration = 0.0;
  int width = 0, height = 0;
};

// The state of the objects that carry play, at one frame: each object's state hash by
// its index in the recording's object names.
struct RecordedObjects {
  std::uint64_t frame = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> objects; // name index, state hash
};

// Where a recording starts when it does not start with the run: the engine's clock and
// random source as they stood while its first scene was loaded (a scene's recording,
// saved by F9 or the pause menu).
struct RecordedStart {
  std::uint64_t frame = 0;
  double gameTime = 0.0, realTime = 0.0, scale = 1.0, fixedDelta = 0.02, fixedAccumulator = 0.0;
  std::string random; // the generator's state as its text
};

// A recorded run: what it started from (seed, content and build, settings store, the
// command line that matters), every input event with its frame, a checksum of the
// world after every frame and, every few frames, the state of each object that carries
// play, so that a replay that drifts can say where and in what.
//
// On disk it is text, one item a line, compressed with gzip (a plain text file reads
// too):
//   commando-recording 1
//   seed 0 / dt 0.016666666666666666 / scene 5 / screen 1280 720
//   content HASH PATH / build TEXT / system-memory MB / graphics-memory MB
//   autopilot on|off / start FRAME GAME REAL SCALE FIXED ACC RANDOM... (a scene's cut)
//   pref i KEY VALUE / pref s KEY "VALUE"
//   begin
//   FRAME KIND ...            events: pd pm pu kd ku tx bd bu bt ax aim run cmd dt screen
//   FRAME = SUM               the world checksum after the frame
//   name INDEX "PATH"         an object's name, before its first state line
//   FRAME @ INDEX:HASH ...    the objects' states after the frame
//   end FRAMES OUTCOME        the number of frames; won, lost or none
class Recording {
public:
  static constexpr int kFormat = 1;

  std::uint64_t seed = 0;
  double frameDuration = 1.0 / 60.0;
  int scene = 0;
  int screenWidth = 1280, screenHeight = 720;
  std::string content;     // RunVersion::Content of the folder it ran on
  std::string contentPath; // that folder, for the reader of a report
  std::string build;       // RunVersion::Build of the program that ran it
  int systemMemoryMB = 0, graphicsMemoryMB = 0;
  bool autopilot = false; // the autopilot played it (its inputs are recorded)
  std::optional<RecordedStart> start;
  std::map<std::string, engine::PrefValue, std::less<>> prefs;

  std::vector<RecordedEvent> events;
  std::vector<std::uint32_t> sums; // sums[i] is the checksum after frame i + 1
  std::vector<std::string> names;  // object names, by index
  std::vector<RecordedObjects> states;
  std::string outcome = "none"; // how the mission ended: won, lost or none

  std::uint64_t Frames() const { return sums.size(); }

  // Writes the recording to `file` (gzip); false with the reason.
  bool Save(const std::filesystem::path& file, std::string& why) const;
  // Reads a recording; nullopt with a reason naming the file and line when it is not one,
  // is damaged or was cut short.
  static std::optional<Recording> Load(const std::filesystem::path& file, std::string& why);
  // The same from text (tests).
  static std::optional<Recording> Parse(const std::string& text, std::string& why);
  std::string Text() const;
};

} // namespace app
