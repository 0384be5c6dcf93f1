// The script command that stands in for a mission's end: how it went, as the next
// scene reads it.
#include "ScriptCommands.h"

#include "game/mission/GameManager.h"

namespace app {
namespace {

bool SetMissionWon(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2 || (c.words[1] != "true" && c.words[1] != "false")) {
    return context.Fail(c, "set-mission-won takes true or false");
  }
  game::GameManager::isWin = c.words[1] == "true";
  return true;
}

} // namespace

REGISTER_SCRIPT_COMMANDS(Mission, {
                                      {"set-mission-won", "set-mission-won true|false",
                                       "the mission that just ended was won (or lost), as the results screen reads it",
                                       SetMissionWon},
                                  });

} // namespace app
