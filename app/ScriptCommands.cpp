#include "ScriptCommands.h"

#include "platform/engine/ObjectPath.h"
#include "platform/engine/World.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

namespace app {

std::vector<ScriptCommandInfo>& ScriptCommands() {
  static std::vector<ScriptCommandInfo> commands;
  return commands;
}

const ScriptCommandInfo* FindScriptCommand(const std::string& name) {
  for (const auto& c : ScriptCommands()) {
    if (c.name == name) {
      return &c;
    }
  }
  return nullptr;
}

int RunScript(ScriptContext& context, const std::string& script, std::string& ending) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "commando: cannot read the script " << script << '\n';
      ending = "no script";
      return 1;
    }
    in = &file;
  }
  ScriptReader reader(*in);
  std::string error;
  while (!context.QuitAsked()) {
    auto command = reader.Next(error);
    if (!command) {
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
    if (!info->run(context, *command)) {
      return 1;
    }
  }
  return 0;
}

engine::GameObject* FindNamedObject(const std::string& pathOrName) {
  return engine::IsAbsolutePath(pathOrName) ? engine::FindByPath(pathOrName, engine::Search::IncludeInactive)
                                            : engine::FindByExactName(pathOrName, engine::Search::IncludeInactive);
}

bool ParseWhole(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseNumber(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

} // namespace app
