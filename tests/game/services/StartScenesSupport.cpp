/*
 * Loads the game's sign-in and consent scenes between two empty ones and measures game time from
 * the last Open.
 */
#include "StartScenesSupport.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace startscenes {

namespace {

std::string GameFile(const std::string& path) {
  // A file that can't be opened reads as an empty string.
  std::ifstream in(testsupport::GameContent() / path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

StartScenes::StartScenes() {
  std::filesystem::create_directory_symlink(testsupport::GameContent() / "textures", test.content.Root() / "textures");
  const std::string empty = testsupport::SceneOf("[]");
  // List position is the build index, so Open(2) loads Privacy.
  test.SetScenes({{"Splash", empty},
                  {"SignIn", GameFile("scenes/signin.json")},
                  {"Privacy", GameFile("scenes/privacy.json")},
                  {"MainMenu", empty}});
}

void StartScenes::Open(int index) {
  ASSERT_TRUE(test.engine->scenes.LoadNow(index));
  openedAt = engine::Time::GameTime();
}

// Only Open resets the start, so time keeps counting across scene changes the game makes itself.
double StartScenes::Now() const {
  return engine::Time::GameTime() - openedAt;
}

double StartScenes::TimeWhen(const std::function<bool()>& done, double seconds) {
  // A timeout records a failure but still returns the time reached.
  EXPECT_TRUE(test.StepUntil(done, seconds)) << "not within " << seconds << " s";
  return Now();
}

} // namespace startscenes
