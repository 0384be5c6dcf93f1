/*
 * Runs one recorded script line again on a live engine. Run splits the line, finds the command by
 * its first word and calls it with a CommandOnly context, whose frame and quit requests do
 * nothing. A failed split, a name that is not replayed and a command's own call of Fail each leave
 * their reason in `why`.
 */
#include "RecordedCommands.h"

#include "Script.h"
#include "ScriptCommands.h"

#include "platform/engine/Engine.h"

#include <array>

namespace app {
namespace {

// A script's context that runs no frames: what a recorded command asks of it.
class CommandOnly : public ScriptContext {
public:
  CommandOnly(engine::Engine& engine, std::string& why) : engine(engine), why(why) {}
  engine::Engine& GetEngine() override { return engine; }
  // Reports success without advancing, so a command that asks for frames goes on at once.
  bool RunFrames(std::uint64_t /*frames*/) override { return true; }
  bool RunFor(double /*seconds*/) override { return true; }
  double FrameDuration() const override { return engine.Options().frameDuration; }
  void Quit() override {}
  bool QuitAsked() const override { return false; }
  bool Draws() const override { return false; }
  bool SaveFrame(const std::string& /*file*/, std::string& reason) override {
    reason = "a replay saves no frame";
    return false;
  }
  bool Fail(const ScriptCommand& /*command*/, const std::string& reason) override {
    why = reason;
    return false;
  }

private:
  engine::Engine& engine;
  std::string& why;
};

} // namespace

bool RecordedCommands::ChangesTheGame(const std::string& name) {
  static constexpr std::array<const char*, 5> kNames = {"set-pref", "place", "kill", "load-scene", "set-mission-won"};
  for (const char* n : kNames) {
    if (name == n) {
      return true;
    }
  }
  return false;
}

bool RecordedCommands::Run(engine::Engine& engine, const std::string& line, std::string& why) {
  ScriptCommand command;
  command.text = line;
  if (!ScriptReader::Split(line, command.words, why) || command.words.empty()) {
    // The stock reason is put in only while `why` is still empty, so that a reason given by Split
    // is kept.
    why = why.empty() ? "an empty command" : why;
    return false;
  }
  const ScriptCommandInfo* info = FindScriptCommand(command.words[0]);
  // Both tests are needed: a command that scripts know may still be one that a replay must not
  // run.
  if (info == nullptr || !ChangesTheGame(command.words[0])) {
    why = "not a command a recording replays";
    return false;
  }
  engine::Engine::Use current(engine);
  CommandOnly context(engine, why);
  return info->run(context, command);
}

} // namespace app
