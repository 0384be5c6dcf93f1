#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/TestEngine.h"

#include <glm/glm.hpp>
#include <string>

namespace kittest {

using namespace engine;

using testsupport::Files;

// An engine at 60 frames a second (fixed physics steps of 0.02 s) on a content folder:
// a temporary one holding `files`, or the game's own content.
class KitTest : public testsupport::TestEngine {
public:
  explicit KitTest(const Files& files = {}) : TestEngine(files) {}
  struct GameContent {
    explicit GameContent() = default;
  };
  explicit KitTest(GameContent) : TestEngine(testsupport::EngineSetup{.content = testsupport::GameContent()}) {}

  // A box of ground whose top is at `top`, `size` metres across.
  GameObject& Floor(float top = 0.0f, float size = 100.0f);
  GameObject& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size);
  // Objects from scene data text (one object), as a root of the active scene.
  GameObject& Load(const std::string& objectJson);
  // A copy of a template file of the content folder.
  GameObject& Spawn(const std::string& templatePath, const glm::vec3& position = glm::vec3(0.0f));
};

} // namespace kittest
