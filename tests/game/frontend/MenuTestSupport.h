#pragma once

#include "game/frontend/UI_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace menutest {

constexpr int kMenuScene = 3;
constexpr int kMapScene = 4;

// An engine at 60 frames a second whose build list has the loadout menu at index 3:
// a small menu with two soldiers ("Male1", "Male2", each with a right hand whose
// default mount is "Hand" and custom mounts "Custom0", "Custom1"), gun buttons and
// models for AK5, AK47 (tab "Assault"), L96 (tab "Sniper"), BENELLI, M870 (tab
// "Shotgun"; the M870's model is a model renderer, the others boxes), COLT and GLOCK (tab "Pistols" under the assault
// content), two scopes
// ("RedDot", "Holo"), three camouflage buttons "1" to "3" under "/Canvas/Guns/Camos",
// eight avatars, the equip buttons and the twelve stats sliders. Gun models and the
// guns' templates wear the texture "Factory" until painted with "Camo1" .. "Camo3".
class MenuFixture : public ::testing::Test {
protected:
  MenuFixture();
  ~MenuFixture() override;

  // Loads the menu scene; its start runs on the next frame.
  void OpenMenu();
  game::UI_Controller& Menu();
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return testsupport::ComponentAt<T>(path); }
  void Frames(int n) { test.Step(n); }
  void Seconds(double seconds) { test.Seconds(seconds); }
  int ActiveScene() const;
  // The name of the texture the object shows: its model renderer's camouflage, else the
  // main texture of the first renderer below it.
  std::string TextureOf(const std::string& path);
  // The gun held on the soldier's right hand ("" when none): the name of the object
  // below the mount that carries a shooter-kit weapon.
  std::string GunInHand(const std::string& soldier);
  // Opens the gun view with no gun on view and runs a frame: the camouflage buttons
  // start (and check their variants) with nothing to paint.
  void OpenGunView();
  // Opens the gun view and presses the gun's button under the assault tab, then waits
  // the second until its camouflage is painted.
  void ViewGun(const std::string& gun);
  // Presses the button at `path` as a finger would.
  void Press(const std::string& path);

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

} // namespace menutest
