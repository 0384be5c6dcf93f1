#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/ui/ScreenRect.h"

#include <glm/glm.hpp>
#include <string>

namespace testsupport {

// A finger on the screen of `engine`: each call hands its pointer event to the input
// and runs one frame.
void PressAt(engine::Engine& engine, glm::vec2 at, int finger = 0);
void MoveTo(engine::Engine& engine, glm::vec2 to, int finger = 0);
void ReleaseAt(engine::Engine& engine, glm::vec2 at, int finger = 0);
// A press and a release at the same place: two frames.
void TapAt(engine::Engine& engine, glm::vec2 at, int finger = 0);

// Where the object at `path` lies on the screen; an error when it is not on a canvas.
engine::ScreenRect RectOf(const std::string& path);

} // namespace testsupport
