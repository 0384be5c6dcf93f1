#include "KitTestSupport.h"

#include "platform/engine/SceneLoader.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace kittest {

KitTest::KitTest(const std::vector<std::pair<std::string, std::string>>& files) {
  static std::atomic<int> counter{0};
  root = std::filesystem::temp_directory_path() /
         ("commando-kit-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  ownsRoot = true;
  for (const auto& [path, text] : files) {
    const auto file = root / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  Start(root);
}

KitTest::KitTest(GameContent) {
  root = COMMANDO_CONTENT_DIR;
  Start(root);
}

void KitTest::Start(const std::filesystem::path& contentRoot) {
  EngineOptions options;
  options.contentRoot = contentRoot;
  options.frameDuration = 1.0 / 60.0;
  engine = std::make_unique<Engine>(options);
}

KitTest::~KitTest() {
  engine.reset();
  if (ownsRoot) {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
}

void KitTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine->Step();
  }
}

void KitTest::Seconds(double seconds) {
  Step(static_cast<int>(seconds * 60.0 + 0.5));
}

GameObject& KitTest::Floor(float top, float size) {
  return Box("Floor", glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(size, 1.0f, size));
}

GameObject& KitTest::Box(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
  GameObject& box = CreateObject(name);
  box.transform.SetPosition(center);
  box.AddComponent<physics::BoxCollider>().size = size;
  return box;
}

GameObject& KitTest::Load(const std::string& objectJson) {
  auto object = SceneLoader(engine->assets).BuildObject(SceneLoader::Parse(objectJson, "test.json"), "test.json");
  return engine->ActiveScene().Adopt(std::move(object));
}

GameObject& KitTest::Spawn(const std::string& templatePath, const glm::vec3& position) {
  auto source = engine->assets.Load<Template>(templatePath);
  GameObject& copy = Instantiate(*source);
  copy.transform.SetPosition(position);
  return copy;
}

} // namespace kittest
