#pragma once

#include "game/frontend/CameraEffectsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace maptest {

constexpr int kMenuScene = 3;
constexpr int kMapScene = 4;
constexpr int kGameplayScene = 5;
// Bases on the fixture's map.
constexpr int kBases = 9;

// An engine at 60 frames a second (fixed steps of 0.02 s) whose build list has a small
// base map at index 4: nine base buttons "Base1" .. "Base9" under "/Canvas/Bases", camera
// poses on a ring of radius 10 + 10 n around the origin (the overview at 100 m), the
// lock, details and completed panels with their typewriters, and the map's sounds.
// Every base's briefing has two lines, "Line one" (9 characters, a voice of 1.8 s) and
// "Line two" (8 characters, 2.4 s). The camera moves at 0.5 a second on the first move
// and 2 on later ones.
class MapFixture : public ::testing::Test {
protected:
  MapFixture();
  ~MapFixture() override;

  // Loads the map with the given furthest unlocked base; its start runs on the next frame.
  void OpenMap(int unlocked);
  game::CameraEffectsController& Map();
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return testsupport::ComponentAt<T>(path); }
  void Frames(int n) { test.Step(n); }
  void Seconds(double seconds) { test.Seconds(seconds); }
  bool StepUntil(const std::function<bool()>& done, double seconds) { return test.StepUntil(done, seconds); }
  // Chooses base n and steps until the camera has arrived; false if it has not in 10 s.
  bool FlyTo(int n);
  int ActiveScene() const;
  bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

} // namespace maptest
