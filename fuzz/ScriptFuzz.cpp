// Fuzz target for automation scripts: any bytes, read as a script and run command by
// command on an engine with an empty scene, end in commands run or refused with the
// line named, never in a crash, a sanitizer report or a hang (frames are counted, not
// all stepped: a script may ask for at most a day of them).
#include "Script.h"
#include "ScriptCommands.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

class FuzzContext : public app::ScriptContext {
public:
  FuzzContext() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::EngineOptions options;
    options.contentRoot = std::filesystem::temp_directory_path();
    options.cacheDir = std::filesystem::temp_directory_path() / ("commando-fuzz-" + std::to_string(::getpid()));
    game = std::make_unique<engine::Engine>(options);
  }
  engine::Engine& GetEngine() override { return *game; }
  bool RunFrames(std::uint64_t frames) override {
    // Every frame is counted; a few are stepped, so that a long wait stays quick.
    const std::uint64_t stepped = std::min<std::uint64_t>(frames, 4);
    for (std::uint64_t i = 0; i < stepped; ++i) {
      game->Step();
    }
    return true;
  }
  bool RunFor(double seconds) override { return RunFrames(app::FramesFor(seconds, FrameDuration())); }
  double FrameDuration() const override { return 1.0 / 60.0; }
  void Quit() override { quit = true; }
  bool QuitAsked() const override { return quit; }
  bool Draws() const override { return false; }
  bool SaveFrame(const std::string&, std::string& why) override {
    why = "no frame";
    return false;
  }
  bool Fail(const app::ScriptCommand&, const std::string&) override { return false; }

  bool quit = false;

private:
  std::unique_ptr<engine::Engine> game;
};

FuzzContext& Shared() {
  static FuzzContext context;
  return context;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzContext& context = Shared();
  context.quit = false;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  app::ScriptReader reader(in);
  for (int commands = 0; commands < 64 && !context.QuitAsked(); ++commands) {
    std::string error;
    const std::optional<app::ScriptCommand> command = reader.Next(error);
    if (!command) {
      break;
    }
    const app::ScriptCommandInfo* info = app::FindScriptCommand(command->words.empty() ? "" : command->words[0]);
    if (info == nullptr) {
      continue;
    }
    info->run(context, *command); // what escapes a command would end the game: a finding
  }
  return 0;
}
