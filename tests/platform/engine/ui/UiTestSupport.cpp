/*
 * Keeps one log of pointer events that recorders append to and Sequence joins into a string. The
 * fixture empties it when constructed and again after a scene load, so a test reads what happened
 * since then.
 */
#include "UiTestSupport.h"

#include "platform/engine/Screen.h"
#include "platform/engine/TypeDescription.h"

#include <stdexcept>

namespace uitest {

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

std::string Sequence() {
  std::string s;
  for (const Received& r : Log()) {
    s += (s.empty() ? "" : " ") + r.what;
  }
  return s;
}

void UiTestRecorder::Describe(TypeDescription<UiTestRecorder>& d) {
  d.Field("failOn", &UiTestRecorder::failOn);
}
REGISTER_COMPONENT(UiTestRecorder);

void UiTestRecorder::Note(const std::string& what, const PointerEvent& e) {
  // Logged before the throw, so the event that fails is still in the log.
  Log().push_back({what + " " + Name(), e});
  if (what == failOn) {
    throw std::runtime_error("recorder told to fail on " + what);
  }
}

UiFixture::UiFixture() {
  Screen::SetSize(1280, 720);
  Log().clear();
}

UiFixture::~UiFixture() {
  // Undoes a size that a test changed.
  Screen::SetSize(1280, 720);
}

void UiFixture::Load(const std::string& objects) {
  LoadScene(*test.engine, SceneOf(objects), "ui", 0, "scenes/ui.json");
  Log().clear();
  Events().clear();
}

} // namespace uitest
