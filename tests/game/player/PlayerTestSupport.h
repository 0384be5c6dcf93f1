#pragma once

#include "PlayerTestCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeRegistry.h"
#include "support/Finger.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace playertest {

// An engine at 60 frames a second on a 1280 x 720 screen, with a fresh preference
// store, a scene built from a JSON list of root objects, and a finger that presses,
// moves and lifts (one frame each).
class PlayerFixture : public ::testing::Test {
protected:
  PlayerFixture();

  engine::PrefStore& Prefs() { return *prefs; }
  // Replaces the active scene; the objects' creation hooks run at once.
  void Load(const std::string& objects);
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return testsupport::ComponentAt<T>(path); }
  glm::vec2 CenterOf(const std::string& path) { return testsupport::RectOf(path).Center(); }

  void Press(glm::vec2 at) { testsupport::PressAt(*engine, at); }
  void Move(glm::vec2 to) { testsupport::MoveTo(*engine, to); }
  void Release(glm::vec2 at) { testsupport::ReleaseAt(*engine, at); }
  void TapOn(const std::string& path) { testsupport::TapAt(*engine, CenterOf(path)); }
  void Frames(int n) { test.Step(n); }
  // Enough frames for `seconds` of game time to pass (at least one).
  void Seconds(double seconds) { test.Seconds(seconds); }
  // Calls a scene-callable operation by its registered name, as a bound button does.
  void Call(const std::string& path, const std::string& type, const std::string& operation,
            const engine::ArgValue& arg = {});

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

} // namespace playertest
