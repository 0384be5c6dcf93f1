/*
 * Checks how a gun's name is matched to an icon, first as a plain function call and then with a
 * whole scene running. The fixture puts a soldier with a three-round gun beside the HUD objects,
 * and its test follows one clip from full to empty, through the reload, and on to the soldier
 * being switched off. Results are read back from the label, picture, ring and message objects, so
 * frames have to run between an action and its check.
 */
#include "PlayerTestSupport.h"

#include "game/player/AmmoCounter.h"
#include "game/player/HudMessages.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "support/KitSoldier.h"

namespace playertest {
namespace {

// An icon matches when its file name, without folder or extension, occurs in the gun's name.
// M870(copy) contains both M8 and M870 and takes the longer one; M82 contains only M8.
TEST(AmmoCounterIcon, TheLongestIconNameInTheGunsNameWins) {
  std::vector<engine::Asset<engine::Texture>> icons;
  for (const char* path : {"textures/icons/AK5.png", "textures/icons/AK47.png", "textures/icons/M4.png",
                           "textures/icons/M870.png", "icons/M8"}) {
    // The match needs nothing but the path, so these assets carry no texture.
    icons.emplace_back(path, nullptr);
  }
  struct Case {
    const char* gun;
    const char* icon; // nullptr: none
  } cases[] = {{"AK47", "textures/icons/AK47.png"},
               {"M870(copy)", "textures/icons/M870.png"},
               {"M4", "textures/icons/M4.png"},
               {"M82", "icons/M8"},
               {"GLOCK", nullptr},
               {"", nullptr}};
  for (const Case& c : cases) {
    const engine::Asset<engine::Texture>* found = game::AmmoCounter::IconFor(icons, c.gun);
    if (c.icon == nullptr) {
      EXPECT_EQ(found, nullptr) << c.gun;
    } else {
      ASSERT_NE(found, nullptr) << c.gun;
      EXPECT_EQ(found->Path(), c.icon) << c.gun;
    }
  }
}

// The kit's soldier with its M4 (the item names the gun in the hand) of three rounds and a one-second reload, and the
// play screen's counter, gun picture, reload ring and messages.
class AmmoOnScreen : public PlayerFixture {
protected:
  void SetUp() override {
    test.Write("templates/gun.json", R"({ "name": "Gun", "components": [
        { "type": "ShooterWeapon", "fireRate": 1000, "clipSize": 3, "ammoInClip": 3, "reserveAmmo": 9,
          "reloadTime": 1 } ] })");
    // The pictures are registered before the scene loads, under the same paths its icons list
    // names. COLT stands first in that list, so simply taking the first entry would fail the test.
    for (const char* gun : {"M4", "COLT"}) {
      engine->assets.Put(std::string("icons/") + gun, engine::Texture::Solid(gun, 4, 2, engine::Color{1, 1, 1, 1}));
    }
    Load("[" + testsupport::KitSoldier() + R"(,
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Ammo", "components": [ { "type": "UiRect" }, { "type": "Text" },
            { "type": "AmmoCounter", "label": "/Canvas/Ammo", "icon": "/Canvas/Icon", "icons": ["icons/COLT", "icons/M4"],
              "reloadBar": "/Canvas/Ring" } ] },
        { "name": "Icon", "active": false, "components": [ { "type": "UiRect" }, { "type": "RawImage" } ] },
        { "name": "Ring", "active": false, "components": [ { "type": "UiRect" },
            { "type": "Image", "imageType": "filled", "fillMethod": "radial360" } ] },
        { "name": "Messages", "components": [ { "type": "UiRect" }, { "type": "Text" },
            { "type": "HudMessages", "label": "/Canvas/Messages" } ] } ] } ])");
    Frames(2);
  }
  // Dereferences the current weapon unchecked, so a test has to make sure first that a gun is
  // drawn.
  kit::ShooterWeapon& Gun() { return *Get<kit::ShooterManager>("/Soldier").CurrentWeapon(); }
  std::string Label() { return Get<engine::Text>("/Canvas/Ammo").text; }
  std::string Message() { return Get<engine::Text>("/Canvas/Messages").text; }
};

TEST_F(AmmoOnScreen, ShowsTheGunsPictureAndFillsTheRingThroughAReload) {
  ASSERT_NE(Get<kit::ShooterManager>("/Soldier").CurrentWeapon(), nullptr);
  EXPECT_EQ(Label(), "3 / 9");
  ASSERT_TRUE(Object("/Canvas/Icon").ActiveSelf());
  EXPECT_EQ(Get<engine::RawImage>("/Canvas/Icon").texture.Path(), "icons/M4");
  EXPECT_FALSE(Object("/Canvas/Ring").ActiveSelf()) << "no reload yet";
  EXPECT_EQ(Message(), "") << "the first gun drawn is no news";

  for (int i = 0; i < 3; ++i) {
    // The third shot empties the clip of three, and the reload then starts without a call from
    // here.
    ASSERT_TRUE(Gun().Shoot(glm::vec3(0, 0, 1), nullptr));
    Frames(1);
  }
  ASSERT_TRUE(Gun().IsReloading());
  EXPECT_TRUE(Object("/Canvas/Ring").ActiveSelf());
  EXPECT_EQ(Message(), "RELOADING");
  Seconds(0.5);
  EXPECT_NEAR(Get<engine::Image>("/Canvas/Ring").fillAmount, 0.5f, 0.05f);
  // With the 0.5 s before, 1.1 s have passed, more than the one-second reload. Three rounds came
  // out of the reserve of nine, hence 3 / 6.
  Seconds(0.6);
  EXPECT_FALSE(Object("/Canvas/Ring").ActiveSelf()) << "reloaded";
  EXPECT_EQ(Label(), "3 / 6");

  Object("/Soldier").SetActive(false);
  Frames(1);
  EXPECT_EQ(Label(), "");
  EXPECT_FALSE(Object("/Canvas/Icon").ActiveSelf()) << "no gun drawn, no picture";
}

} // namespace
} // namespace playertest
