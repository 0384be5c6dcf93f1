#include "UiTestSupport.h"

#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"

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
  Screen::SetSize(1280, 720);
}

void UiFixture::Load(const std::string& objects) {
  const std::string text = "{ \"objects\": " + objects + " }";
  SceneLoader loader(test.engine->assets);
  test.engine->ReplaceActiveScene("ui", 0,
                                  loader.BuildScene(SceneLoader::Parse(text, "scenes/ui.json"), "scenes/ui.json"));
  Log().clear();
  Events().clear();
}

GameObject& UiFixture::Object(const std::string& path) {
  GameObject* o = FindByPath(path, Search::IncludeInactive);
  if (o == nullptr) {
    throw std::runtime_error("the test scene has no " + path);
  }
  return *o;
}

ScreenRect UiFixture::RectOf(const std::string& path) {
  const auto rect = UiSystem::RectOf(Object(path));
  if (!rect) {
    throw std::runtime_error(path + " is not on a canvas");
  }
  return *rect;
}

void UiFixture::Press(glm::vec2 at, int finger) {
  In().PressPointer(finger, at);
  Step();
}

void UiFixture::Move(glm::vec2 to, int finger) {
  In().MovePointer(finger, to);
  Step();
}

void UiFixture::Release(glm::vec2 at, int finger) {
  In().ReleasePointer(finger, at);
  Step();
}

} // namespace uitest
