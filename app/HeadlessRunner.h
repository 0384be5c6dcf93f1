#pragma once

#include "Autopilot.h"
#include "CommandLine.h"
#include "GameSession.h"
#include "Recording.h"
#include "ReplayPlayer.h"
#include "Script.h"
#include "ScriptCommands.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class PrefStore;
} // namespace engine

namespace app {

// Runs the game without window or sound: a fixed frame duration, as fast as the
// machine allows, optionally driven by an automation script.
class HeadlessRunner : public ScriptContext {
public:
  explicit HeadlessRunner(Options options);
  ~HeadlessRunner();
  // The process exit status: 0 done, 1 a command or the start-up failed.
  int Run();

  engine::Engine& GetEngine() override { return *engine; }
  bool RunFrames(std::uint64_t frames) override;
  bool RunFor(double seconds) override;
  double FrameDuration() const override { return options.dt; }
  void Quit() override;
  bool QuitAsked() const override { return quit; }
  bool Draws() const override { return false; }
  bool SaveFrame(const std::string& file, std::string& why) override;
  bool Fail(const ScriptCommand& command, const std::string& why) override;
  Autopilot* GetAutopilot() override { return &autopilot; }
  void CommandStarts(const ScriptCommand& command) override;
  void CommandEnds(const ScriptCommand& command) override;

private:
  bool Start();
  // True once a component's start-up hook failed: the run ends, naming it.
  bool StartUpFailed();
  // True, saying so, when the store refused a write during the run (a full disk).
  bool SavesFailed() const;
  void Report() const;
  // --replay: plays the recording to its end or to where it diverges.
  int Replay();

  Options options;
  std::unique_ptr<GameSession> session;
  Autopilot autopilot;
  std::optional<Recording> recording; // --replay
  std::unique_ptr<ReplayPlayer> player;
  engine::Engine* engine = nullptr;
  std::uint64_t frames = 0;
  bool quit = false;
  bool startUpFailed = false;
  std::string ending = "end of run";
};

} // namespace app
