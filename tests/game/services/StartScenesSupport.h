#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>

namespace startscenes {

// The game's own sign-in and consent scenes at their build indices 1 and 2, between an
// empty splash and an empty stand-in for the main menu at 3, on a fresh store. They are
// read from the game's content, with its pictures.
class StartScenes : public ::testing::Test {
protected:
  StartScenes();

  void Open(int index);
  int Active() const { return test.engine->scenes.ActiveIndex(); }
  // The game time of the active scene's run so far.
  double Now() const;
  engine::GameObject& Object(const std::string& path) const { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) const { return testsupport::ComponentAt<T>(path); }
  // Steps until `done` holds, for `seconds` at the most; the game time it held at.
  double TimeWhen(const std::function<bool()>& done, double seconds);

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
  double openedAt = 0.0;
};

} // namespace startscenes
