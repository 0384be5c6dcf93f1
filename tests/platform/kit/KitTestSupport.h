#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kittest {

using namespace engine;

// An engine at 60 frames a second (fixed physics steps of 0.02 s) on a content folder:
// a temporary one holding `files`, or the game's own content.
class KitTest {
public:
  explicit KitTest(const std::vector<std::pair<std::string, std::string>>& files = {});
  struct GameContent {
    explicit GameContent() = default;
  };
  explicit KitTest(GameContent);
  ~KitTest();
  KitTest(const KitTest&) = delete;
  KitTest& operator=(const KitTest&) = delete;

  void Step(int frames = 1);
  void Seconds(double seconds);

  // A box of ground whose top is at `top`, `size` metres across.
  GameObject& Floor(float top = 0.0f, float size = 100.0f);
  GameObject& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size);
  // Objects from scene data text (one object), as a root of the active scene.
  GameObject& Load(const std::string& objectJson);
  // A copy of a template file of the content folder.
  GameObject& Spawn(const std::string& templatePath, const glm::vec3& position = glm::vec3(0.0f));

  std::filesystem::path root;
  std::unique_ptr<Engine> engine;

private:
  void Start(const std::filesystem::path& contentRoot);
  bool ownsRoot = false;
};

} // namespace kittest
