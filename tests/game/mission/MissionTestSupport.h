#pragma once

#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace missiontest {

// Build indices of the fixture's build list: the menu and the gameplay scene sit where
// the game has them, the results scene right after the gameplay scene.
constexpr int kMenuScene = 3;
constexpr int kGameplayScene = 5;
constexpr int kResultsScene = 6;

// A content folder written by the test, removed afterwards.
class MissionContent {
public:
  MissionContent();
  ~MissionContent();
  void Write(const std::string& path, const std::string& text) const;
  const std::filesystem::path& Root() const { return root; }

private:
  std::filesystem::path root;
};

// An engine at 60 frames a second on a content folder with a build list of seven
// scenes: placeholders, and at index 5 a small gameplay scene with a GameManager, two
// soldiers ("Male1", "Female1"), the panels, the sounds and two bases (levels and
// environments from templates). The screen's HUD ("/Hud", a canvas on the 1280 x 720
// screen) holds the reticle "/Hud/Aim" at the centre with the damage marker
// "HurtImage" (inactive, its child "Flash" carries a fade tween) and the target-lock
// image; objective line one has its counter label at "/Canvas/Objectives/Task1/Count".
// The two active enemies of base 2 sound their alerts with "PlaySFXs" on a speaker of
// their own. Each test sets its preferences, then starts the mission, which loads the
// gameplay scene as the game would.
class MissionFixture : public ::testing::Test {
protected:
  MissionFixture();
  ~MissionFixture() override;

  engine::PrefStore& Prefs() { return *prefs; }
  // Loads the gameplay scene at `base` with soldier "Male1"; GameManager's creation runs.
  void StartMission(int base);
  game::GameManager& Manager();
  engine::GameObject& Object(const std::string& path);
  template <class T> T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (c == nullptr) {
      throw std::runtime_error(path + " has no such component");
    }
    return *c;
  }
  void Frames(int n);
  // Enough frames for `seconds` of game time at time scale 1 (at least one).
  void Seconds(double seconds);
  int ActiveScene() const;

  MissionContent content;
  std::unique_ptr<engine::PrefStore> prefs = engine::PrefStore::InMemory();
  std::unique_ptr<engine::Engine> engine;
};

} // namespace missiontest
