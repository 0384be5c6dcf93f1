// The script command that hands the soldier to the autopilot and takes it back.
#include "Autopilot.h"
#include "ScriptCommands.h"

namespace app {
namespace {

bool AutopilotSwitch(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2 || (c.words[1] != "on" && c.words[1] != "off")) {
    return context.Fail(c, "autopilot takes on or off");
  }
  Autopilot* autopilot = context.GetAutopilot();
  if (autopilot == nullptr) {
    return context.Fail(c, "this run has no autopilot");
  }
  autopilot->SetOn(c.words[1] == "on");
  return true;
}

} // namespace

REGISTER_SCRIPT_COMMANDS(Autopilot, {{"autopilot", "autopilot on|off",
                                      "the autopilot plays the soldier through the game's own inputs (off: it "
                                      "lets go of them)",
                                      AutopilotSwitch}});

} // namespace app
