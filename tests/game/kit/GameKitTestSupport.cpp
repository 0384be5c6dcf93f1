#include "GameKitTestSupport.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

#include <fstream>
#include <unistd.h>

namespace gamekittest {

void KitTestMission::Describe(engine::TypeDescription<KitTestMission>& d) {
  d.Field("autoShooting", &KitTestMission::autoShooting);
}
REGISTER_COMPONENT(KitTestMission);

GameKitFixture::~GameKitFixture() {
  engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void GameKitFixture::Scenes(const std::vector<std::string>& scenes) {
  static int counter = 0;
  root = std::filesystem::temp_directory_path() /
         ("commando-gamekit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  std::vector<engine::SceneEntry> list;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const std::string file = "scenes/s" + std::to_string(i) + ".json";
    std::ofstream(root / file) << scenes[i];
    list.push_back(engine::SceneEntry{"Scene" + std::to_string(i), file});
  }
  engine::EngineOptions options;
  options.contentRoot = root;
  options.frameDuration = 1.0 / 60.0;
  engine = std::make_unique<engine::Engine>(options);
  engine->scenes.SetBuildList(std::move(list));
}

void GameKitFixture::Load(int index) {
  ASSERT_TRUE(engine->scenes.LoadNow(index));
}

engine::GameObject& GameKitFixture::Object(const std::string& path) {
  engine::GameObject* o = engine::FindByPath(path, engine::Search::IncludeInactive);
  if (o == nullptr) {
    throw std::runtime_error("the test scene has no " + path);
  }
  return *o;
}

} // namespace gamekittest
