/*
 * Holds the bodies of the helpers that the engine tests share. Probe's lifecycle hooks append
 * lines such as "Create Door" to one process-wide list, which tests read whole through Events() or
 * per object through EventsOf(). Constructing an EngineTest empties that list, so a test makes its
 * engine before it creates the objects it wants to follow.
 */
#include "EngineTestSupport.h"

#include "platform/engine/EngineService.h"
#include "platform/engine/TypeDescription.h"

#include <utility>

namespace enginetest {

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

std::vector<std::string> EventsOf(const std::string& objectName) {
  std::vector<std::string> mine;
  for (const auto& e : Events()) {
    // The name must end the line with a space before it: for "Door", "Create Door" gives "Create",
    // while "Create TrapDoor" is passed over.
    if (e.size() > objectName.size() && e.compare(e.size() - objectName.size(), objectName.size(), objectName) == 0 &&
        e[e.size() - objectName.size() - 1] == ' ') {
      mine.push_back(e.substr(0, e.size() - objectName.size() - 1));
    }
  }
  return mine;
}

void HitZone::Describe(StructDescription<HitZone>& d) {
  d.Field("bone", &HitZone::bone);
  d.Field("multiplier", &HitZone::multiplier);
}

void Probe::Describe(TypeDescription<Probe>& d) {
  d.Field("count", &Probe::count);
  d.Field("layers", &Probe::layers);
  d.Field("speed", &Probe::speed);
  d.Field("label", &Probe::label);
  d.Field("flag", &Probe::flag);
  d.Field("offset", &Probe::offset);
  d.Field("list", &Probe::list);
  d.Field("zones", &Probe::zones);
  d.Field("target", &Probe::target);
  d.Field("other", &Probe::other);
  d.Field("targets", &Probe::targets);
  d.Field("text", &Probe::text);
  d.Field("spawn", &Probe::spawn);
  d.Field("onPoke", &Probe::onPoke);
  d.Operation("Poke", &Probe::Poke);
  d.Operation("SetCount", &Probe::SetCount);
  d.Operation("SetSpeed", &Probe::SetSpeed);
  d.Operation("SetLabel", &Probe::SetLabel);
  d.Operation("SetFlag", &Probe::SetFlag);
  d.Operation("SetTarget", &Probe::SetTarget);
  d.Operation("CountFrames", &Probe::CountFrames);
}
REGISTER_COMPONENT(Probe);

// Has no end of its own. The wait comes first, so starting it leaves count unchanged until the
// routine resumes.
Routine Probe::CountFrames() {
  while (true) {
    co_await NextFrame();
    ++count;
  }
}

void Probe::OnCreate() {
  // Logged before the callback runs, so events the callback causes come after this one.
  Events().push_back("Create " + Name());
  if (onCreate) {
    onCreate(*this);
  }
}
void Probe::OnEnable() {
  Events().push_back("Enable " + Name());
}
void Probe::OnStart() {
  Events().push_back("Start " + Name());
  if (onStart) {
    onStart(*this);
  }
}
// Updates write no event, which keeps the log to lifecycle changes and pokes.
void Probe::OnUpdate() {
  if (onUpdate) {
    onUpdate(*this);
  }
}
void Probe::OnLateUpdate() {
  if (onLateUpdate) {
    onLateUpdate(*this);
  }
}
void Probe::OnDisable() {
  Events().push_back("Disable " + Name());
}
void Probe::OnDestroy() {
  Events().push_back("Destroy " + Name());
}

void Marker::Describe(TypeDescription<Marker>& d) {
  d.Field("value", &Marker::value);
}
REGISTER_COMPONENT(Marker);

std::function<void()>& InputStageClicks::OnClick() {
  static std::function<void()> click;
  return click;
}

void InputStageClicks::OnInput() {
  // The slot is emptied before the call, so the click runs once and may itself set another for a
  // later frame.
  if (std::function<void()> click = std::exchange(OnClick(), nullptr)) {
    click();
  }
}
REGISTER_ENGINE_SERVICE(InputStageClicks, service_order::kUi);

EngineTest::EngineTest(const Files& files) : TestEngine(files) {
  // Runs after the base class is built, so events logged during its construction are dropped too.
  Events().clear();
}

} // namespace enginetest
