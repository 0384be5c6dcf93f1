/*
 * Drives pointer input one frame at a time: each event is queued on the engine's input and
 * followed by a step, so a test sees its effect on return.
 */
#include "support/Finger.h"

#include "platform/engine/Input.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/SceneText.h"

#include <stdexcept>

namespace testsupport {

void PressAt(engine::Engine& engine, glm::vec2 at, int finger) {
  engine.Service<engine::Input>().PressPointer(finger, at);
  engine.Step();
}

void MoveTo(engine::Engine& engine, glm::vec2 to, int finger) {
  engine.Service<engine::Input>().MovePointer(finger, to);
  engine.Step();
}

void ReleaseAt(engine::Engine& engine, glm::vec2 at, int finger) {
  engine.Service<engine::Input>().ReleasePointer(finger, at);
  engine.Step();
}

void TapAt(engine::Engine& engine, glm::vec2 at, int finger) {
  // Press and release get separate frames, so the press is stepped before the release arrives.
  PressAt(engine, at, finger);
  ReleaseAt(engine, at, finger);
}

engine::ScreenRect RectOf(const std::string& path) {
  const auto rect = engine::UiSystem::RectOf(ObjectAt(path));
  // The rectangle is optional, so it is checked before being dereferenced.
  if (!rect) {
    throw std::runtime_error(path + " is not on a canvas");
  }
  return *rect;
}

} // namespace testsupport
