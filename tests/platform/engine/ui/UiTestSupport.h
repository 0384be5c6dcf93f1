#pragma once

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/Finger.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

using namespace enginetest;

// What the UiTestRecorder handlers received, in order: "down Pad", "drag Pad", ...
struct Received {
  std::string what;
  PointerEvent event;
};
std::vector<Received>& Log();
// The "what" of every entry, joined by spaces.
std::string Sequence();

// A pointer handler that writes each event it gets to Log(); it raises an error on the
// event named in `failOn` ("click", "down", ...).
class UiTestRecorder : public Component, public PointerHandler {
public:
  static void Describe(TypeDescription<UiTestRecorder>& d);
  std::string failOn;

  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
  void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }

private:
  void Note(const std::string& what, const PointerEvent& e);
};

// An engine on a 1280 x 720 screen with one scene built from the JSON list of root
// objects given to Load, and a finger to press, move and lift, one frame each.
class UiFixture : public ::testing::Test {
protected:
  UiFixture();
  ~UiFixture() override;

  void Load(const std::string& objects);
  GameObject& Object(const std::string& path) { return ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return ComponentAt<T>(path); }
  ScreenRect RectOf(const std::string& path) { return testsupport::RectOf(path); }

  void Press(glm::vec2 at, int finger = 0) { PressAt(*test.engine, at, finger); }
  void Move(glm::vec2 to, int finger = 0) { MoveTo(*test.engine, to, finger); }
  void Release(glm::vec2 at, int finger = 0) { ReleaseAt(*test.engine, at, finger); }
  void Tap(glm::vec2 at) { TapAt(*test.engine, at); }
  void TapOn(const std::string& path) { Tap(RectOf(path).Center()); }
  void Step() { test.engine->Step(); }

  UiSystem& Ui() { return UiSystem::Current(); }
  Input& In() { return Input::Current(); }

  EngineTest test;
};

} // namespace uitest
