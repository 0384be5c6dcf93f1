/*
 * Makes the test mission loadable from scene data and starts a new engine whose build list holds
 * the given scenes. Scenes must run before Load, which uses the engine it starts.
 */
#include "GameKitTestSupport.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeDescription.h"

namespace gamekittest {

void KitTestMission::Describe(engine::TypeDescription<KitTestMission>& d) {
  d.Field("autoShooting", &KitTestMission::autoShooting);
}
REGISTER_COMPONENT(KitTestMission);

void GameKitFixture::Scenes(const std::vector<std::string>& scenes, const testsupport::Files& files) {
  test = std::make_unique<testsupport::TestEngine>(files);
  engine = test->engine.get();
  std::vector<std::pair<std::string, std::string>> named;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    named.emplace_back("Scene" + std::to_string(i), scenes[i]);
  }
  test->SetScenes(named);
}

void GameKitFixture::Load(int index) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(engine->scenes.LoadNow(index));
}

} // namespace gamekittest
