#pragma once

#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <string>

namespace progressiontest {

// Whether the mission that just ended was won, as the results screen is told.
void SetMissionWon(bool won);

// An engine at 60 frames a second with its own preference store; `Results` starts the
// game's own results scene.
class ProgressionFixture : public ::testing::Test {
protected:
  ProgressionFixture();
  ~ProgressionFixture() override;

  // The game's results scene (build index 6), started from the stored keys.
  void StartResults();
  void Seconds(double seconds) { test.Step(test.FramesIn(seconds)); }
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  std::string TextOf(const std::string& path);
  bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
};

} // namespace progressiontest
