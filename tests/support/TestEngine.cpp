/*
 * Sets up an engine over a content folder and steps it by frames or by seconds. Construction runs
 * in a fixed order: screen size, then files, then the engine, which therefore starts with both in
 * place.
 */
#include "support/TestEngine.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

std::filesystem::path GameContent() {
  return COMMANDO_CONTENT_DIR;
}

TestEngine::TestEngine(const Files& files) : TestEngine(EngineSetup{.files = files}) {}

TestEngine::TestEngine(EngineSetup setup) : screen(setup.screen) {
  if (screen) {
    engine::Screen::SetSize(screen->first, screen->second);
  }
  for (const auto& [path, text] : setup.files) {
    content.Write(path, text);
  }
  engine::EngineOptions options;
  options.contentRoot = setup.content.empty() ? content.Root() : setup.content;
  options.frameDuration = setup.frameDuration;
  options.seed = setup.seed;
  engine = std::make_unique<engine::Engine>(options);
}

TestEngine::~TestEngine() {
  // The engine goes first, while the content folder still exists and before the screen size is set
  // again.
  engine.reset();
  if (screen) {
    engine::Screen::SetSize(screen->first, screen->second);
  }
}

void TestEngine::SetScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
  std::vector<engine::SceneEntry> list;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const std::string file = "scenes/s" + std::to_string(i) + ".json";
    content.Write(file, scenes[i].second);
    list.push_back(engine::SceneEntry{scenes[i].first, file});
  }
  engine->scenes.SetBuildList(std::move(list));
}

void TestEngine::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine->Step();
  }
}

int TestEngine::FramesIn(double seconds) const {
  // At 1/60 a frame, 0.5 seconds gives 30 frames and 0.005 seconds rounds to 0.
  return static_cast<int>(std::lround(seconds / engine->Options().frameDuration));
}

void TestEngine::Seconds(double seconds) {
  Step(std::max(1, FramesIn(seconds)));
}

// The condition is tested before each step and once more after the last, so a condition that
// already holds costs no frame.
bool TestEngine::StepUntil(const std::function<bool()>& done, double seconds) {
  const int frames = FramesIn(seconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) {
      return true;
    }
    engine->Step();
  }
  return done();
}

} // namespace testsupport
