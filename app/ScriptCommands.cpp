#include "ScriptCommands.h"

#include "platform/engine/ObjectPath.h"
#include "platform/engine/World.h"

#include <charconv>
#include <cmath>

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
