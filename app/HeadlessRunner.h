#pragma once

#include "CommandLine.h"
#include "Script.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
class PrefStore;
} // namespace engine

namespace app {

// Runs the game without window or sound: a fixed frame duration, as fast as the
// machine allows, optionally driven by an automation script.
class HeadlessRunner {
public:
  explicit HeadlessRunner(Options options);
  ~HeadlessRunner();
  // The process exit status: 0 done, 1 a command or the start-up failed.
  int Run();

private:
  bool Start();
  bool Execute(const ScriptCommand& command);
  bool RunFrames(std::uint64_t frames);
  bool RunFor(double seconds);
  bool Fail(const ScriptCommand& command, const std::string& why);
  void Report() const;

  Options options;
  std::unique_ptr<engine::PrefStore> prefs;
  std::unique_ptr<engine::Engine> engine;
  std::uint64_t frames = 0;
  bool quit = false;
  std::string ending = "end of run";
};

} // namespace app
