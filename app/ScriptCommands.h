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
  // The autopilot of the run (see Autopilot.h); null where the runner has none.
  virtual Autopilot* GetAutopilot() { return nullptr; }
  // Prints why the command failed; returns false for the command to return.
  virtual bool Fail(const ScriptCommand& command, const std::string& why) = 0;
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
// command failed or the script could not be read. `ending` says how it ended.
int RunScript(ScriptContext& context, const std::string& script, std::string& ending);

// The object a script word names: a "/Root/Child" path from the scene roots, or else an
// exact object name; inactive objects are found too, so a command can say that the one
// it wanted is inactive.
engine::GameObject* FindNamedObject(const std::string& pathOrName);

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
