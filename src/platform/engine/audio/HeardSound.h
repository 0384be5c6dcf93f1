#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// A sound as it was when a source started it: the clip's name, where the source stood,
// whether it is placed in the world (a spatial blend above 0), and the object that plays
// it, which reads as empty once that object is destroyed. What a watcher reads later
// holds even when the source has gone by then.
struct HeardSound {
  std::string clip;
  glm::vec3 position{0.0f};
  bool placed = false;
  Ref<GameObject> from;
};

} // namespace engine
