/*
 * Checks which scope overlay and camera zoom appear when the player aims, depending on the gun
 * held and the stored scope choice. Each test loads a small scene whose mission component points
 * to the soldier, sets the aiming flag on the shared button controller and steps a few frames. The
 * results are read from the overlays' active flags and the camera's field of view. Further tests
 * cover a gun change while scoped and the camera's state after the start.
 */
#include "game/frontend/ScopeView.h"
#include "game/kit/MissionHooks.h"
#include "game/player/ButtonController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/Camera.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <optional>

namespace scopetest {

// Stands in for the gameplay controller: it names the player's soldier.
class ScopeTestMission : public engine::Component, public game::MissionHooks {
public:
  static void Describe(engine::TypeDescription<ScopeTestMission>& d) {
    d.Field("character", &ScopeTestMission::character);
  }
  engine::Ref<engine::GameObject> character;

  bool AutoShooting() const override { return false; }
  void PlayerShot() override {}
  void EnemyAlerted(engine::AudioSource&) override {}
  // The one hook with a real answer here; the others do nothing or return false.
  engine::GameObject* PlayerCharacter() const override { return character.Get(); }

protected:
  void OnCreate() override { Register(*this); }
};
REGISTER_COMPONENT(ScopeTestMission);

namespace {

using testsupport::ObjectAt;

// A soldier holding `weapon` (none when empty), the aim buttons, the scope camera
// below its set-up, and three overlays: the scopes "RedDot" and "Holo" and the sniper's.
std::string Scene(const std::string& weapon) {
  // The gun is a child of the soldier and is known by its object's name, which is why a test can
  // swap guns by renaming it.
  const std::string held = weapon.empty() ? ""
                                          : R"(, "children": [ { "name": ")" + weapon +
                                                R"(", "components": [ { "type": "ShooterWeapon" } ] } ])";
  return R"({ "objects": [
    { "name": "Mission", "components": [ { "type": "ScopeTestMission", "character": "/Soldier" } ] },
    { "name": "Soldier")" +
         held + R"( },
    { "name": "Buttons", "components": [ { "type": "ButtonController" } ] },
    { "name": "ScopeSetup", "children": [
      { "name": "ScopeCamera", "components": [ { "type": "Camera", "fieldOfView": 60 } ] } ] },
    { "name": "Overlays", "children": [
      { "name": "RedDotScope", "active": false }, { "name": "HoloScope", "active": false },
      { "name": "Sniper", "active": false } ] },
    { "name": "Scope", "components": [ { "type": "ScopeView", "normalCam": "/ScopeSetup/ScopeCamera",
      "scopeSetup": "/ScopeSetup", "zoomFOV": 15, "normalFOV": 60,
      "scopeSprites": [ "/Overlays/RedDotScope", "/Overlays/HoloScope" ], "sniperScopeSprite": "/Overlays/Sniper" } ] } ] })";
}

class ScopeFixture : public ::testing::Test {
protected:
  void Open(const std::string& weapon) {
    testsupport::LoadScene(*test.engine, Scene(weapon), "GamePlay", 5);
    test.Step(1);
  }
  // Needs Open first, since the button controller comes with the scene. The two frames give the
  // scope's routine time to notice the flag.
  void Aim(bool on) {
    game::ButtonController::Instance->isAiming = on;
    test.Step(2);
  }
  float FieldOfView() { return testsupport::ComponentAt<engine::Camera>("/ScopeSetup/ScopeCamera").fieldOfView; }
  // The overlay shown, "" when none.
  std::string Overlay() {
    // Names are joined, not replaced, so two overlays showing at once give a text such as
    // "RedDotScopeSniper", which matches no expected value.
    std::string shown;
    for (const char* name : {"RedDotScope", "HoloScope", "Sniper"}) {
      if (ObjectAt(std::string("/Overlays/") + name).ActiveSelf()) {
        shown += name;
      }
    }
    return shown;
  }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
};

struct Scoping {
  const char* weapon;
  const char* scope;
  const char* overlay;
  float fieldOfView;
};

class Aiming : public ScopeFixture, public ::testing::WithParamInterface<Scoping> {};

TEST_P(Aiming, ShowsTheOverlayOfTheGunInHand) {
  const Scoping& s = GetParam();
  // Stored before the scene loads, so the choice is in place whenever the scope view reads it.
  prefs->SetString("Scope", s.scope);
  Open(s.weapon);
  Aim(true);
  EXPECT_EQ(Overlay(), s.overlay) << s.weapon << " " << s.scope;
  EXPECT_FLOAT_EQ(FieldOfView(), s.fieldOfView) << s.weapon;
  if (std::string(s.overlay) != "") {
    EXPECT_TRUE(ObjectAt("/ScopeSetup").ActiveSelf()) << s.weapon;
  }
  Aim(false);
  EXPECT_EQ(Overlay(), "") << s.weapon;
  EXPECT_FLOAT_EQ(FieldOfView(), 60.0f) << s.weapon;
  // And again: the routine starts over after each pass.
  Aim(true);
  EXPECT_EQ(Overlay(), s.overlay) << s.weapon << ", second time";
}

// Pistols never scope, so COLT keeps 60 degrees even with Holo chosen. The sniper guns L96 and M82
// use their own overlay whatever the choice. Other guns follow the choice, and an empty one gives
// the red dot, as for M4.
const Scoping kScopings[] = {
    {"COLT", "Holo", "", 60.0f},
    {"GLOCK", "", "", 60.0f},
    {"AK5", "Holo", "HoloScope", 15.0f},
    {"M4", "", "RedDotScope", 15.0f},
    {"L96", "Holo", "Sniper", 15.0f},
    {"M82", "", "Sniper", 15.0f},
    {"BENELLI", "RedDot", "RedDotScope", 15.0f},
};
INSTANTIATE_TEST_SUITE_P(ScopeView, Aiming, ::testing::ValuesIn(kScopings));

using ScopeView = ScopeFixture;

TEST_F(ScopeView, APistolDrawnWhileScopedKeepsTheScopeUntilAMainGunIsBack) {
  Open("AK5");
  Aim(true);
  ASSERT_EQ(Overlay(), "RedDotScope");
  // Renaming the held object stands for drawing a pistol. Aiming then stops, yet the overlay and
  // the zoom of 15 have to stay.
  ObjectAt("/Soldier/AK5").name = "COLT";
  Aim(false);
  EXPECT_EQ(Overlay(), "RedDotScope");
  EXPECT_FLOAT_EQ(FieldOfView(), 15.0f);
  ObjectAt("/Soldier/COLT").name = "AK5";
  // Aiming is already off, so the main gun's return alone must close the scope.
  test.Step(2);
  EXPECT_EQ(Overlay(), "");
  EXPECT_FLOAT_EQ(FieldOfView(), 60.0f);
}

TEST_F(ScopeView, WithNothingScopableAtTheStartTheCameraComesBackAfterAQuarterSecond) {
  Open("");
  EXPECT_FALSE(ObjectAt("/ScopeSetup/ScopeCamera").ActiveSelf());
  // The two waits bracket the quarter second: the camera is still off after about 0.2 s and on
  // after about 0.3 s. Its own flag is checked because its parent, the set-up, is inactive at the
  // end.
  test.Seconds(0.2);
  EXPECT_FALSE(ObjectAt("/ScopeSetup/ScopeCamera").ActiveSelf());
  test.Seconds(0.1);
  EXPECT_TRUE(ObjectAt("/ScopeSetup/ScopeCamera").ActiveSelf());
  EXPECT_FALSE(ObjectAt("/ScopeSetup").ActiveSelf());
}

TEST_F(ScopeView, WithAMainGunAtTheStartTheCameraStaysAsTheStartLeftIt) {
  Open("AK5");
  // Twice the quarter second of the test above, so a camera that was going to come back would have
  // done so by now.
  test.Seconds(0.5);
  EXPECT_FALSE(ObjectAt("/ScopeSetup/ScopeCamera").ActiveSelf());
  EXPECT_TRUE(ObjectAt("/ScopeSetup").ActiveSelf());
}

} // namespace
} // namespace scopetest
