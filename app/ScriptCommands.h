#pragma once

#include "Script.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

class Autopilot;

// What a script command can do to the running game.
class ScriptContext {
public:
  virtual ~ScriptContext() = default;
  virtual engine::Engine& GetEngine() = 0;
  // Runs frames; false when the run's frame limit stops it first.
  virtual bool RunFrames(std::uint64_t frames) = 0;
  virtual bool RunFor(double seconds) = 0;
  virtual double FrameDuration() const = 0;
  virtual void Quit() = 0;
  virtual bool QuitAsked() const = 0;
  // Saves the frame last drawn as a PNG; false with the reason. A run without a
  // window draws no frame (Draws() is false) and has none to save.
  virtual bool Draws() const = 0;
  virtual bool SaveFrame(const std::string& file, std::string& why) = 0;
  // Puts a key press (or release) of the keyboard into the window's own event queue, so
  // that it reaches the game as a real key would, through the window's bindings; false
  // with the reason where there is no window or no such key (SDL's key names: "K", "F8").
  virtual bool SendDeviceKey(const std::string& /*name*/, bool /*down*/, std::string& why) {
    why = "only a window run has a keyboard";
    return false;
  }
  // The autopilot of the run (see Autopilot.h); null where the runner has none.
  virtual Autopilot* GetAutopilot() { return nullptr; }
  // Prints why the command failed; returns false for the command to return.
  virtual bool Fail(const ScriptCommand& command, const std::string& why) = 0;
  // Told around each command (a run's recorder keeps those that change the game itself).
  virtual void CommandStarts(const ScriptCommand& /*command*/) {}
  virtual void CommandEnds(const ScriptCommand& /*command*/) {}
};

// An automation script command: `words` are the words of its line, the command first.
struct ScriptCommandInfo {
  std::string name;
  std::string usage; // "expect-pref KEY VALUE"
  std::string help;  // one line for --help
  std::function<bool(ScriptContext& context, const ScriptCommand& command)> run;
};

// Every command, in the order they were registered. Each group of commands registers
// itself from its own source file (REGISTER_SCRIPT_COMMANDS).
std::vector<ScriptCommandInfo>& ScriptCommands();
const ScriptCommandInfo* FindScriptCommand(const std::string& name);

// Reads the script (a file, or "-" for standard input) and runs its commands in turn
// until its end, a quit or a failed command: 0 when it ran through or quit, 1 when a
// command failed or the script is malformed, 2 when it cannot be read (a missing file,
// a folder). `ending` says how it ended.
int RunScript(ScriptContext& context, const std::string& script, std::string& ending);

// The object a script word names: a "/Root/Child" path from the scene roots, or else an
// exact object name; inactive objects are found too, so a command can say that the one
// it wanted is inactive.
engine::GameObject* FindNamedObject(const std::string& pathOrName);

// The longest a script may run the game in one command: a day of game frames. A wait,
// hold or frame count beyond it (or a number a double cannot count in frames) is refused
// with the script line named.
inline constexpr double kMaxScriptSeconds = 86400.0;
inline constexpr long long kMaxScriptFrames = 86400LL * 60;

// The whole frames of `frameDuration` that make up `seconds` (at least the time asked);
// `seconds` is from 0 to kMaxScriptSeconds.
std::uint64_t FramesFor(double seconds, double frameDuration);

// Whole numbers and numbers of script words.
bool ParseWhole(const std::string& text, long long& out);
bool ParseNumber(const std::string& text, double& out);

} // namespace app

#define REGISTER_SCRIPT_COMMANDS(GROUP, ...)                                                                           \
  [[maybe_unused]] static const bool registeredCommands_##GROUP = [] {                                                 \
    for (auto& command : std::vector<::app::ScriptCommandInfo> __VA_ARGS__) {                                          \
      ::app::ScriptCommands().push_back(std::move(command));                                                           \
    }                                                                                                                  \
    return true;                                                                                                       \
  }()
