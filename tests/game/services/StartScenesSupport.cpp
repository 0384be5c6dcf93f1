#include "StartScenesSupport.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace startscenes {

StartScenes::StartScenes() {
  test.engine->scenes.SetBuildList({{"Splash", "scenes/splash.json"},
                                    {"SignIn", "scenes/signin.json"},
                                    {"Privacy", "scenes/privacy.json"},
                                    {"MainMenu", "scenes/splash.json"}});
}

void StartScenes::Open(int index) {
  ASSERT_TRUE(test.engine->scenes.LoadNow(index));
  openedAt = engine::Time::GameTime();
}

double StartScenes::Now() const {
  return engine::Time::GameTime() - openedAt;
}

double StartScenes::TimeWhen(const std::function<bool()>& done, double seconds) {
  EXPECT_TRUE(test.StepUntil(done, seconds)) << "not within " << seconds << " s";
  return Now();
}

} // namespace startscenes
