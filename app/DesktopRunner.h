#pragma once

#include "Autopilot.h"
#include "CommandLine.h"
#include "NoticeWatch.h"
#include "Recording.h"
#include "ReplayPlayer.h"
#include "ScriptCommands.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace desktop {
class FramePacer;
class InputMapper;
class Window;
} // namespace desktop

namespace app {

class FrameOverlay;
class NoticePanel;
class GameSession;

// Runs the game in a window: real frame durations (capped at 0.1 s so a stall does
// not replay as a burst of game time), drawing, sound and the devices. With
// --screenshot it steps fixed frames up to --at seconds, saves the frame and ends;
// with --script it steps fixed frames as the script's commands ask, in the window,
// and ends with the script. F12 saves the frame to the data directory; F3 shows the
// frame-time overlay. What the player must be told (a part of a screen that failed to
// start, progress that cannot be saved) comes up in a plain message box over the game.
// frame-time overlay. F9 (or the pause menu's SAVE REPLAY) saves the current scene's
// recording; with --replay the window plays a recording back, its devices ignored.
class DesktopRunner : public ScriptContext {
public:
  explicit DesktopRunner(Options options);
  ~DesktopRunner() override;
  // The exit status; 3 when no window could be opened (the caller may go headless).
  int Run();
  static constexpr int kNoWindow = 3;

  engine::Engine& GetEngine() override { return *engine; }
  bool RunFrames(std::uint64_t frames) override;
  bool RunFor(double seconds) override;
  double FrameDuration() const override { return kFixed; }
  void Quit() override;
  bool QuitAsked() const override { return quit; }
  bool Draws() const override { return true; }
  bool SaveFrame(const std::string& file, std::string& why) override;
  bool SendDeviceKey(const std::string& name, bool down, std::string& why) override;
  bool Fail(const ScriptCommand& command, const std::string& why) override;
  Autopilot* GetAutopilot() override { return &autopilot; }
  void CommandStarts(const ScriptCommand& command) override;
  void CommandEnds(const ScriptCommand& command) override;

private:
  static constexpr double kFixed = 1.0 / 60.0;
  // One frame: the devices' events, a step of the game (fixed or real duration) and
  // its picture. The picture is shown at the start of the next frame, so that the
  // frame last drawn can still be read back. False when the window was closed or the
  // game quit.
  bool Frame(bool fixedStep);
  void ShowFrame();
  void SaveToDataDirectory();
  // After a step: show what the player must be told since the last one.
  void TellPlayer();
  // F9 and the pause menu: the current scene's recording under recordings/.
  void SaveSceneRecording();

  Options options;
  std::unique_ptr<desktop::Window> window;
  std::unique_ptr<desktop::InputMapper> input;
  GameSession* session = nullptr;
  std::unique_ptr<FrameOverlay> overlay; // made when F3 is first pressed
  NoticeWatch noticeWatch;
  std::unique_ptr<NoticePanel> notices; // made with the first notice
  desktop::FramePacer* pacer = nullptr; // holds the game's frame rate; none with fixed frames
  engine::Engine* engine = nullptr;
  Autopilot autopilot;
  std::uint64_t frames = 0;
  bool drawn = false; // a frame waits to be shown
  bool quit = false;
  bool saveRequested = false;
  bool recordingRequested = false;
  std::optional<Recording> recording; // --replay
  std::unique_ptr<ReplayPlayer> player;
  std::string ending = "end of run";
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

} // namespace app
