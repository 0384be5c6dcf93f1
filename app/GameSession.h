#pragma once

#include "CommandLine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class FrameProfile;
class PrefStore;
} // namespace engine

namespace app {

class Recording;
class RunRecorder;

// What both runners start the same way: the save store, the engine on the game's
// content, the device settings and the first scene.
class GameSession {
public:
  explicit GameSession(const Options& options);
  ~GameSession();
  // False, with the reason on standard error, when the game cannot start; then
  // StartStatus() is the run's exit status (2 for a bad command line, else 1).
  bool Start(double frameDuration);
  // Before Start: the run replays `recording` (its settings in a store of its own, in
  // memory, and its seed, frame duration, device, screen and start), or keeps the
  // current scene's recording for F9 and the pause menu (the window).
  void ReplayFrom(const Recording& recording) { replay = &recording; }
  void KeepSceneRecordings() { keepScenes = true; }
  // The run's recorder (with --record, or when scenes are kept); null otherwise.
  RunRecorder* Recorder() { return recorder.get(); }
  // Writes the whole run's recording to the --record file, if asked; false, saying
  // why, when it cannot be written.
  bool SaveRecording(const std::string& outcome);
  // The content's and the program's versions, as a recording names them.
  std::string ContentVersion() const;
  int StartStatus() const { return status; }
  // The start-up hooks of the game's components that failed so far, as the log wrote them.
  const std::vector<std::string>& StartUpFailures() const;
  engine::Engine& GetEngine() { return *engine; }
  // Has the engine time every frame's parts (the F3 overlay reads them); with
  // --profile they also go to the file.
  engine::FrameProfile& Profile();
  // After each frame of `seconds`: now and then, while the save store has values the
  // disk refused, it tries them again, so they are saved once the disk has room even if
  // the game sets nothing more.
  void AfterFrame(double seconds);
  static constexpr double kSaveRetrySeconds = 2.0;

private:
  const Options& options;
  std::unique_ptr<engine::PrefStore> prefs;
  std::unique_ptr<engine::FrameProfile> profile;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<RunRecorder> recorder;
  const Recording* replay = nullptr;
  bool keepScenes = false;
  std::filesystem::path contentRoot;
  mutable std::string contentVersion;
  int status = 1;
  double sinceRetry = 0.0;
};

} // namespace app
