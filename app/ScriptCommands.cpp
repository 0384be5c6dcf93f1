/*
 * Keeps the table of script commands and runs a script against it. Static initialisers in the
 * command groups' source files fill the table, and RunScript reads one command at a time, looks up
 * its first word and calls the handler found there. A handler reports its own failure through the
 * context, so the loop only has to stop. The number parsers and the frame rounding serve the
 * handlers.
 */
#include "ScriptCommands.h"

#include "platform/engine/ObjectPath.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {

std::vector<ScriptCommandInfo>& ScriptCommands() {
  // Built on the first call, so a group may register from a static initialiser whatever order the
  // source files are initialised in.
  static std::vector<ScriptCommandInfo> commands;
  return commands;
}

const ScriptCommandInfo* FindScriptCommand(const std::string& name) {
  for (const auto& c : ScriptCommands()) {
    if (c.name == name) {
      // Points into the vector, so it holds only until another command is registered.
      return &c;
    }
  }
  return nullptr;
}

int RunScript(ScriptContext& context, const std::string& script, std::string& ending) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    std::error_code ec;
    // Opening a folder can succeed on some platforms and fail only when read, so folders are
    // turned away first.
    if (std::filesystem::is_directory(script, ec)) {
      std::cerr << "commando: cannot read the script " << script << ": it is a folder\n";
      ending = "no script";
      return 2;
    }
    file.open(script);
    if (!file) {
      std::cerr << "commando: cannot read the script " << script << '\n';
      ending = "no script";
      return 2;
    }
    in = &file;
  }
  ScriptReader reader(*in);
  std::string error;
  while (!context.QuitAsked()) {
    auto command = reader.Next(error);
    if (!command) {
      // Next returns nothing both at the end and on an error; bad() tells a failed read from a
      // plain end.
      if (error.empty() && in->bad()) {
        error = "cannot be read to its end";
      }
      if (!error.empty()) {
        std::cerr << "script " << error << '\n';
        ending = "bad script";
        return 1;
      }
      ending = "end of script";
      return 0;
    }
    const ScriptCommandInfo* info = FindScriptCommand(command->words[0]);
    if (info == nullptr) {
      context.Fail(*command, "unknown command (see commando --help)");
      return 1;
    }
    context.CommandStarts(*command);
    const bool done = info->run(context, *command);
    // Called before the result is looked at, so a failed command is ended too.
    context.CommandEnds(*command);
    if (!done) {
      return 1;
    }
  }
  return 0;
}

engine::GameObject* FindNamedObject(const std::string& pathOrName) {
  return engine::IsAbsolutePath(pathOrName) ? engine::FindByPath(pathOrName, engine::Search::IncludeInactive)
                                            : engine::FindByExactName(pathOrName, engine::Search::IncludeInactive);
}

std::uint64_t FramesFor(double seconds, double frameDuration) {
  // Whole frames of real time, counted in frames so that rounding cannot add one.
  const double exact = std::clamp(seconds, 0.0, kMaxScriptSeconds) / frameDuration;
  // With frames of 1/60 s, 0.5 s is 30 frames: a quotient of 30.0000000001 still gives 30, where
  // ceil alone would give 31. 0.51 s is 30.6 and gives 31.
  return static_cast<std::uint64_t>(std::ceil(exact - 1e-9));
}

bool ParseWhole(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character that does not fit, so "12x" is refused because ptr
  // falls short of the end. A number too large for long long sets ec.
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseNumber(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    // stod accepts "3m" as 3 and also reads "inf" and "nan"; the two tests refuse these. It throws
    // when there is no number or it is out of range, which the catch turns into false.
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

} // namespace app
