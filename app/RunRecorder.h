#pragma once

#include "Recording.h"
#include "WorldState.h"

#include "platform/engine/FrameSystem.h"
#include "platform/engine/InputFeed.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Records a run as it goes: every input fed to the game from outside its frames (the
// window's devices, a script, the autopilot), the autopilot's aim and auto-run flags, the script
// commands that change the game directly, the frames' durations and the screen's size,
// and after each frame the world's checksum (every kStateEvery frames with each
// object's state too).
//
// It keeps two recordings: the whole run, when asked (--record), and the current
// scene's, always. The scene's starts while its scene is loaded, with the settings
// store, the clock and the random source as they were then, so that a replay can start
// there in a fresh engine; F9 and the pause menu save it. It is bounded: a scene that
// runs past kSceneFrames frames (more than half an hour) is no longer kept, and saving
// it says so.
class RunRecorder : public engine::FrameSystem, public engine::InputFeedListener {
public:
  static constexpr std::uint64_t kStateEvery = 30;
  static constexpr std::uint64_t kSceneFrames = 60 * 60 * 30;

  // `header` holds what the run started from (seed, versions, settings, command line).
  // The recorder listens from now on; the first scene's load starts the scene's cut.
  RunRecorder(engine::Engine& engine, Recording header, bool wholeRun);
  ~RunRecorder() override;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Around each frame: before it, with its real duration and the screen's size; after.
  void BeforeFrame(double realDuration, int screenWidth, int screenHeight);
  void AfterFrame();
  // A script command that changes the game itself: recorded, and what it feeds to the
  // input meanwhile is not (its replay does the same again).
  void BeginCommand(const std::string& text);
  void EndCommand();
  // How the mission ended as the autopilot saw it ("lost"), where the world cannot say.
  void SetOutcome(const std::string& outcome) { seenOutcome = outcome; }

  // The whole run so far (nullopt when not asked for).
  std::optional<Recording> WholeRun() const;
  // The current scene's recording; nullopt, with the reason, when it cannot be saved.
  std::optional<Recording> CurrentScene(std::string& why) const;

  void Fed(const engine::InputFeed& feed) override;
  void OnSceneUnloaded() override;
  void OnSceneChanged() override;

private:
  struct Track {
    Recording recording;
    std::uint64_t base = 0; // the engine's frame before the track's first
    std::map<std::string, std::uint32_t> names;
    bool overflowed = false;
  };
  void Add(RecordedEvent event);
  void AddTo(Track& track, RecordedEvent event);
  void FrameDone(Track& track, std::uint32_t sum, const std::vector<WorldState::Entry>* entries,
                 const std::vector<std::string>* names);
  Recording Finished(const Track& track) const;

  engine::Engine& engine;
  Recording header;
  std::optional<Track> whole;
  std::optional<Track> scene;
  std::optional<Track> loading; // the cut begun while a scene loads
  int suspended = 0;
  bool inFrame = false;
  bool aimAfterFrame = false;
  bool autoRunAfterFrame = false;
  double fixedDuration;
  int screenWidth = 0, screenHeight = 0;
  bool won = false;
  std::string seenOutcome;
};

} // namespace app
