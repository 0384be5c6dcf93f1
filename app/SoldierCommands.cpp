// The script commands that act on the soldiers through the shooter kit, standing in
// for play the automation cannot aim (moving a soldier to a place, killing one), and
// the one that reads the debug log.
#include "ScriptCommands.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>

namespace app {
namespace {

// Every line of the run's debug log, from the start of the program on; the lines go
// on to standard error and the log file as well.
engine::LogCapture& RunLog() {
  static const std::unique_ptr<engine::LogCapture> log = [] {
    auto capture = std::make_unique<engine::LogCapture>();
    capture->PassThrough(true);
    return capture;
  }();
  return *log;
}

bool Place(ScriptContext& context, const ScriptCommand& c) {
  double x = 0, y = 0, z = 0;
  if (c.words.size() != 5 || !ParseNumber(c.words[2], x) || !ParseNumber(c.words[3], y) ||
      !ParseNumber(c.words[4], z)) {
    return context.Fail(c, "place takes a path, x, y and z");
  }
  engine::GameObject* o = FindNamedObject(c.words[1]);
  if (o == nullptr) {
    return context.Fail(c, "there is no such object");
  }
  const glm::vec3 to(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  if (auto* legs = o->GetComponent<kit::ThirdPersonController>()) {
    legs->Warp(to);
  } else {
    o->transform.SetPosition(to);
  }
  if (auto* body = o->GetComponent<physics::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
  }
  return true;
}

bool Kill(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() != 2) {
    return context.Fail(c, "kill takes the path or name of an object");
  }
  engine::GameObject* o = FindNamedObject(c.words[1]);
  if (o == nullptr) {
    return context.Fail(c, "there is no such object");
  }
  const auto healths = o->GetComponentsInChildren<kit::HealthController>(engine::Search::IncludeInactive);
  if (healths.empty()) {
    return context.Fail(c, o->Path() + " has no health to take");
  }
  for (kit::HealthController* health : healths) {
    health->ChangeHealth(0.0f);
  }
  return true;
}

bool ExpectLog(ScriptContext& context, const ScriptCommand& c) {
  if (c.words.size() < 2) {
    return context.Fail(c, "expect-log takes the texts of one or more lines, in order");
  }
  const auto& lines = RunLog().Lines();
  auto at = lines.begin();
  for (std::size_t i = 1; i < c.words.size(); ++i) {
    const std::string& text = c.words[i];
    at = std::find_if(at, lines.end(), [&text](const std::string& line) { return line.find(text) != line.npos; });
    if (at == lines.end()) {
      return context.Fail(c, "the debug log has no line with \"" + text + "\"" +
                                 (i > 1 ? " after one with \"" + c.words[i - 1] + "\"" : std::string()));
    }
    ++at;
  }
  return true;
}

} // namespace

REGISTER_SCRIPT_COMMANDS(
    Soldiers,
    {{"place", "place PATH X Y Z", "put the object (a soldier: through its controller) at X Y Z in the world", Place},
     {"kill", "kill PATH", "take all health from every soldier at PATH and below it, through the kit", Kill},
     {"expect-log", "expect-log TEXT...", "the debug log holds lines with these texts, in this order", ExpectLog}});

// The run's log is captured from the start.
[[maybe_unused]] static const bool runLogStarted = (RunLog(), true);

} // namespace app
