/*
 * Drives the main menu through its preferences, its buttons and direct calls, and checks what it
 * stores and shows. Most tests write preferences first, then open the menu, because the menu reads
 * its saved state while opening. Guns, soldiers and camouflage variants are unlocked by integer
 * keys ending in "Lock", and the chosen ones are saved as strings. Table tests cover the cases
 * that differ only in data, and frames or seconds are stepped by hand wherever the menu answers
 * late.
 */
#include "MenuTestSupport.h"

#include "game/frontend/CamosControl.h"
#include "game/frontend/GunType.h"
#include "game/frontend/ScopeType.h"

#include "platform/engine/Input.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"

namespace menutest {
namespace {

using LoadoutMenu = MenuFixture;

// Nothing is stored before the menu opens, so every value read here was written by the menu
// itself. The preview gun hangs in the hand of the chosen soldier alone, which is why Male2's hand
// must be empty.
TEST_F(LoadoutMenu, FirstRunWritesTheLoadoutAndThePreviewHoldsTheMainGunInItsOwnTexture) {
  OpenMenu();
  EXPECT_EQ(prefs->GetString("GunSelected_1"), "AK5");
  EXPECT_EQ(prefs->GetString("GunSelected_2"), "COLT");
  EXPECT_EQ(prefs->GetString("PlayerCharacter"), "Male1");
  EXPECT_EQ(prefs->GetInt("PlayerAvatar"), 7);
  EXPECT_EQ(prefs->GetString("CurrentMission"), "RAKA");
  EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), 1);
  EXPECT_EQ(prefs->GetInt("Male1Lock"), 1);
  EXPECT_EQ(Get<engine::Text>("/Canvas/Main/Mission").GetText(), "RAKA");

  EXPECT_TRUE(Object("/Soldiers/Male1").ActiveSelf());
  EXPECT_FALSE(Object("/Soldiers/Male2").ActiveSelf());
  EXPECT_EQ(GunInHand("Male1"), "AK5");
  EXPECT_EQ(TextureOf("/Soldiers/Male1/Hand/AK5"), "Factory");
  EXPECT_EQ(GunInHand("Male2"), "");

  // The avatar of the first run is the eighth picture, marked on its button.
  EXPECT_EQ(Get<engine::Image>("/Canvas/Profile/Avatar").sprite->Name(), "Avatar7");
  EXPECT_TRUE(Object("/Canvas/Avatars/Avatar7/Mark").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Avatars/Avatar0/Mark").ActiveSelf());
  EXPECT_EQ(Get<engine::RawImage>("/Canvas/Main/MainGun").texture->Name(), "AK5_Icon");
  EXPECT_EQ(Get<engine::RawImage>("/Canvas/Main/Pistol").texture->Name(), "COLT_Icon");
}

// One case: the stored unlock level and mission name, and the name the menu must end up with. The
// first member is only printed when a check fails.
struct Mission {
  const char* what;
  int baseLock;
  const char* savedMission;
  const char* shown;
};

class CurrentMission : public MenuFixture, public ::testing::WithParamInterface<Mission> {};

// Once a mission was named, the menu names the furthest unlocked base, not the last
// one played, and the last base once every base is open.
TEST_P(CurrentMission, IsTheFurthestUnlockedBase) {
  const Mission& m = GetParam();
  prefs->SetInt("CurrentBaseLock", m.baseLock);
  prefs->SetString("CurrentMission", m.savedMission);
  OpenMenu();
  // Both the preference and the text on screen are checked, because opening the menu must also
  // replace the stored name.
  EXPECT_EQ(prefs->GetString("CurrentMission"), m.shown) << m.what;
  EXPECT_EQ(Get<engine::Text>("/Canvas/Main/Mission").GetText(), m.shown) << m.what;
}

// Level 2 with RAKA saved gives KHYBER, so the saved name doesn't decide the result. Level 9 lies
// past the three names and stays at the last one, SIACHEN.
const Mission kMissions[] = {
    {"never named", 3, "", "RAKA"},
    {"second base open, first played last", 2, "RAKA", "KHYBER"},
    {"third base open", 3, "KHYBER", "SIACHEN"},
    {"past the last base", 9, "SIACHEN", "SIACHEN"},
};
INSTANTIATE_TEST_SUITE_P(LoadoutMenu, CurrentMission, ::testing::ValuesIn(kMissions));

// With a loadout already saved, the gifts of the first run must not be repeated. The lock keys of
// AK5 and Male1 are never written here, so they still read 0, and the saved avatar 2 is kept
// instead of 7.
TEST_F(LoadoutMenu, ALaterRunWritesNoneOfTheFirstGrantsAgain) {
  prefs->SetString("GunSelected_1", "M4");
  prefs->SetString("GunSelected_2", "GLOCK");
  prefs->SetString("PlayerCharacter", "Male2");
  prefs->SetInt("PlayerAvatar", 2);
  OpenMenu();
  EXPECT_EQ(prefs->GetInt("AK5Lock"), 0);
  EXPECT_EQ(prefs->GetInt("Male1Lock"), 0);
  EXPECT_EQ(prefs->GetInt("PlayerAvatar"), 2);
  EXPECT_TRUE(Object("/Soldiers/Male2").ActiveSelf());
  EXPECT_EQ(Get<engine::Image>("/Canvas/Profile/Avatar").sprite->Name(), "Avatar2");
}

// Male2Lock isn't set, so the soldier can be looked at but not chosen. The name on view goes to
// CharacterName, while PlayerCharacter, the saved choice, must stay Male1.
TEST_F(LoadoutMenu, ViewingALockedSoldierWritesOnlyCharacterName) {
  OpenMenu();
  Menu().ChangeCharacter(&Object("/Canvas/Soldiers/Row/Male2"));
  EXPECT_EQ(prefs->GetString("CharacterName"), "Male2");
  EXPECT_EQ(prefs->GetString("PlayerCharacter"), "Male1");
  EXPECT_TRUE(Object("/Soldiers/Male2").ActiveSelf());
  EXPECT_FALSE(Object("/Soldiers/Male1").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/Soldiers/Row/Male2/Lock").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Soldiers/Select").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/Soldiers/Row/Male2/Frame").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Soldiers/Row/Male1/Frame").ActiveSelf());
}

// Viewing and choosing are two steps: ChangeCharacter brings up the Select button, and only
// SelectCharacter saves the soldier. The hands are inspected one frame later, when the gun must be
// in the new hand and gone from the old one.
TEST_F(LoadoutMenu, SelectingAnUnlockedSoldierMovesTheGunToItsHand) {
  prefs->SetInt("Male2Lock", 1);
  OpenMenu();
  Menu().ChangeCharacter(&Object("/Canvas/Soldiers/Row/Male2"));
  EXPECT_TRUE(Object("/Canvas/Soldiers/Select").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Soldiers/Row/Male2/Lock").ActiveSelf());
  Menu().SelectCharacter();
  Frames(1);
  EXPECT_EQ(prefs->GetString("PlayerCharacter"), "Male2");
  EXPECT_EQ(GunInHand("Male2"), "AK5");
  EXPECT_EQ(GunInHand("Male1"), "");
  EXPECT_EQ(Get<engine::RawImage>("/Canvas/Main/Portrait").texture->Name(), "Male2_Portrait");
}

// The first run marks avatar 7, so choosing 3 has to set one mark and clear another.
TEST_F(LoadoutMenu, AnAvatarButtonSavesItsPictureIndex) {
  OpenMenu();
  Menu().SelectCharacterImage(&Object("/Canvas/Avatars/Avatar3"));
  EXPECT_EQ(prefs->GetInt("PlayerAvatar"), 3);
  EXPECT_EQ(Get<engine::Image>("/Canvas/Profile/Avatar").sprite->Name(), "Avatar3");
  EXPECT_TRUE(Object("/Canvas/Avatars/Avatar3/Mark").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Avatars/Avatar7/Mark").ActiveSelf());
}

// The gun to equip and the contents expected in both slots afterwards. Each case starts from the
// first-run loadout, AK5 in slot 1 and COLT in slot 2.
struct Equip {
  const char* gun;
  const char* slot1;
  const char* slot2;
};

class EquippingAGun : public MenuFixture, public ::testing::WithParamInterface<Equip> {};

// The slot follows the gun's name; the preview is rebuilt with the main gun either way.
TEST_P(EquippingAGun, WritesTheSlotOfItsName) {
  const Equip& e = GetParam();
  // A gun's key is its name plus "Lock"; a variant's key has the number in between, so GLOCK1Lock
  // opens variant 1 of the GLOCK. No variant key is written here for the AK47 or the COLT, yet all
  // three cases must save Camo1.
  prefs->SetInt("GLOCKLock", 1);
  prefs->SetInt("GLOCK1Lock", 1);
  prefs->SetInt("AK47Lock", 1);
  OpenMenu();
  ViewGun(e.gun);
  // Equipping does nothing without this permission, so the case stops here rather than fail on
  // every check below.
  ASSERT_TRUE(Menu().canEquiped) << e.gun;
  Press("/Canvas/Guns/Equip");
  Frames(1);
  EXPECT_EQ(prefs->GetString("GunSelected_1"), e.slot1) << e.gun;
  EXPECT_EQ(prefs->GetString("GunSelected_2"), e.slot2) << e.gun;
  EXPECT_EQ(prefs->GetString(std::string(e.gun) + "Camos"), "Camo1") << e.gun;
  // The hand is compared with slot 1 even when a pistol was equipped: after the GLOCK it must
  // still hold the AK5.
  EXPECT_EQ(GunInHand("Male1"), e.slot1) << e.gun;
  EXPECT_EQ(Get<engine::Text>("/Canvas/Guns/Equip/Label").GetText(), "Equiped") << e.gun;
  EXPECT_FALSE(Get<engine::Button>("/Canvas/Guns/Equip").IsInteractable()) << e.gun;
}

// The GLOCK replaces the pistol and leaves the AK5 alone, the AK47 does the reverse, and the COLT
// is equipped over itself without disturbing either slot.
const Equip kEquips[] = {
    {"GLOCK", "AK5", "GLOCK"},
    {"COLT", "AK5", "COLT"},
    {"AK47", "AK47", "COLT"},
};
INSTANTIATE_TEST_SUITE_P(LoadoutMenu, EquippingAGun, ::testing::ValuesIn(kEquips));

TEST_F(LoadoutMenu, EquipDoesNothingWhileTheVariantIsNotCleared) {
  prefs->SetInt("AK47Lock", 1);
  OpenMenu();
  OpenGunView();
  Get<game::GunType>("/Canvas/Guns/AssaultGuns/AK47").ChangeGun();
  ASSERT_FALSE(Menu().canEquiped);
  // Called directly rather than through the button, so that the check inside EquipGun is what gets
  // tested.
  Menu().EquipGun();
  EXPECT_EQ(prefs->GetString("GunSelected_1"), "AK5");
  EXPECT_EQ(prefs->GetString("AK47Camos"), "");

  // A locked variant takes the permission back.
  Seconds(1.1);
  // The permission arrives a little over a second after the gun was chosen. Without it the next
  // step would prove nothing, since it must be seen to go from true to false.
  ASSERT_TRUE(Menu().canEquiped);
  Get<game::CamosControl>("/Canvas/Guns/Camos/2").ChangeCamos();
  EXPECT_FALSE(Menu().canEquiped);
  EXPECT_TRUE(Object("/Canvas/Guns/Camos/2/Lock").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Guns/Equip").ActiveSelf());
  Menu().EquipGun();
  EXPECT_EQ(prefs->GetString("GunSelected_1"), "AK5");
}

TEST_F(LoadoutMenu, ALockedGunHidesEquipAndIsPaintedWithTheFirstVariantASecondLater) {
  OpenMenu();
  OpenGunView();
  Get<game::GunType>("/Canvas/Guns/AssaultGuns/GLOCK").ChangeGun();
  EXPECT_FALSE(Object("/Canvas/Guns/Equip").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/Guns/AssaultGuns/GLOCK/Lock").ActiveSelf());
  EXPECT_TRUE(Object("/GunModels/GLOCK").ActiveSelf());
  EXPECT_TRUE(Object("/Canvas/Guns/AssaultGuns/GLOCK/Frame").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Guns/AssaultGuns/AK5/Frame").ActiveSelf());
  Seconds(0.9);
  EXPECT_NE(TextureOf("/GunModels/GLOCK"), "Camo1");
  Seconds(0.2);
  EXPECT_EQ(TextureOf("/GunModels/GLOCK"), "Camo1");
  EXPECT_FALSE(Object("/Canvas/Guns/Equip").ActiveSelf());
  EXPECT_EQ(prefs->GetString("GLOCKCamos"), "");
}

TEST_F(LoadoutMenu, TheEquippedVariantShowsEquipedAndAnotherUnlockedOneEquip) {
  // AK52Lock is variant 2 of the AK5, not a gun called AK52.
  prefs->SetInt("AK52Lock", 1);
  OpenMenu();
  ViewGun("AK5");
  EXPECT_EQ(Get<engine::Text>("/Canvas/Guns/Equip/Label").GetText(), "Equip") << "no variant saved yet";
  Press("/Canvas/Guns/Equip");
  auto& camos2 = Get<game::CamosControl>("/Canvas/Guns/Camos/2");
  auto& camos1 = Get<game::CamosControl>("/Canvas/Guns/Camos/1");
  struct Step {
    game::CamosControl* button;
    const char* label;
    bool pressable;
    const char* sprite;
  };
  // The order matters. Variant 1 was just equipped, so the first step moves away from it to an
  // open variant that can be equipped, and the second returns and must find the button disabled
  // again.
  const Step steps[] = {{&camos2, "Equip", true, "EquipOn"}, {&camos1, "Equiped", false, "EquipOff"}};
  for (const Step& s : steps) {
    s.button->ChangeCamos();
    EXPECT_EQ(Get<engine::Text>("/Canvas/Guns/Equip/Label").GetText(), s.label) << s.button->Owner().name;
    EXPECT_EQ(Get<engine::Button>("/Canvas/Guns/Equip").IsInteractable(), s.pressable) << s.button->Owner().name;
    EXPECT_EQ(Get<engine::Image>("/Canvas/Guns/Equip").sprite->Name(), s.sprite) << s.button->Owner().name;
  }
}

// The check runs for variants 1, 2, 3 and 1 again as a camouflage button starts.
struct StartCheck {
  const char* what;
  const char* gun;
  // Complete preference keys, gun name and variant number included: AK473Lock opens variant 3 of
  // the AK47.
  std::vector<const char*> unlocked;
  // The variant expected under the gun's "Camos" key once the checks have run. It can differ from
  // the one painted on the model.
  const char* saved;
  bool lockShown;
};

class CamouflageStart : public MenuFixture, public ::testing::WithParamInterface<StartCheck> {};

TEST_P(CamouflageStart, EndsOnVariantOne) {
  const StartCheck& c = GetParam();
  prefs->SetString("GunSelected_1", "AK5");
  prefs->SetString("GunSelected_2", "COLT");
  prefs->SetInt(std::string(c.gun) + "Lock", 1);
  for (const char* key : c.unlocked) {
    prefs->SetInt(key, 1);
  }
  // Names the gun on view, so that ChangeGun below shows the gun of this case and not the equipped
  // one.
  prefs->SetString("GunName", c.gun);
  OpenMenu();
  // The gun panel is first shown with a gun on view: the buttons start on the next frame.
  Object("/Canvas/Guns/Camos").SetActive(false);
  Menu().ToGunSelection(1);
  Menu().ChangeGun();
  Object("/Canvas/Guns/Camos").SetActive(true);
  Frames(1);
  // Variant 1 is checked last, so its paint is what remains on the model in every case, even when
  // variant 1 is locked.
  EXPECT_EQ(TextureOf(std::string("/GunModels/") + c.gun), "Camo1") << c.what;
  EXPECT_EQ(prefs->GetString(std::string(c.gun) + "Camos"), c.saved) << c.what;
  EXPECT_EQ(Object("/Canvas/Guns/Camos/1/Lock").ActiveSelf(), c.lockShown) << c.what;
}

// The last open variant in the order 1, 2, 3, 1 is the one saved. With 1 and 3 open, Camo3 is
// overwritten by the final Camo1. With only 2 open, the final check finds variant 1 locked, saves
// nothing and shows the lock, so Camo2 stays.
const StartCheck kStartChecks[] = {
    {"variant 1 open", "AK47", {"AK471Lock"}, "Camo1", false},
    {"variants 1 and 3 open", "AK47", {"AK471Lock", "AK473Lock"}, "Camo1", false},
    {"only variant 2 open", "AK47", {"AK472Lock"}, "Camo2", true},
    {"none open", "AK47", {}, "", true},
    {"a model renderer's camouflage, variant 1 open", "M870", {"M8701Lock"}, "Camo1", false},
    {"a model renderer's camouflage, only variant 3 open", "M870", {"M8703Lock"}, "Camo3", true},
};
INSTANTIATE_TEST_SUITE_P(LoadoutMenu, CamouflageStart, ::testing::ValuesIn(kStartChecks));

// The key is never released, so the first frame opens the quit panel and the second, finding the
// key still down, asks to quit.
TEST_F(LoadoutMenu, TheBackKeyHeldForTwoFramesQuits) {
  OpenMenu();
  engine::Input::Current().PressKey("Escape");
  Frames(1);
  EXPECT_TRUE(Object("/Canvas/Quit").ActiveSelf());
  EXPECT_FALSE(engine::Application::QuitRequested());
  Frames(1);
  EXPECT_TRUE(engine::Application::QuitRequested());
}

// Here the key is released after one frame, and two more frames must pass without a quit request.
// Together with the test above, this shows that an open panel alone doesn't quit.
TEST_F(LoadoutMenu, ABackKeyTapOnlyShowsTheQuitPanel) {
  OpenMenu();
  engine::Input::Current().PressKey("Escape");
  Frames(1);
  engine::Input::Current().ReleaseKey("Escape");
  Frames(2);
  EXPECT_TRUE(Object("/Canvas/Quit").ActiveSelf());
  EXPECT_FALSE(engine::Application::QuitRequested());
}

class GraphicsButton : public MenuFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(GraphicsButton, NeedsThreeThousandMegabytes) {
  const auto [memory, offered] = GetParam();
  // Set before the menu opens, so that the menu already sees this size when it starts.
  engine::SystemInfo::SetSystemMemorySize(memory);
  OpenMenu();
  EXPECT_EQ(Get<engine::Button>("/Canvas/Main/Graphics").IsInteractable(), offered) << memory << " MB";
}

// 2999 and 3000 pin the limit from both sides: exactly 3000 is already enough.
INSTANTIATE_TEST_SUITE_P(LoadoutMenu, GraphicsButton,
                         ::testing::Values(std::pair{512, false}, std::pair{2999, false}, std::pair{3000, true},
                                           std::pair{8192, true}));

TEST_F(LoadoutMenu, ATabShowsItsContentAndSelectsItsFirstGun) {
  OpenMenu();
  Menu().ToGunSelection(1);
  Menu().ChangeGunCategory(&Object("/Canvas/Guns/Tabs/Sniper"));
  EXPECT_TRUE(Object("/Canvas/Guns/SniperGuns").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Guns/AssaultGuns").ActiveSelf());
  EXPECT_EQ(prefs->GetString("GunName"), "L96");
  EXPECT_TRUE(Object("/GunModels/L96").ActiveSelf());
  EXPECT_FLOAT_EQ(Get<engine::Image>("/Canvas/Guns/Tabs/Sniper").color.a, 1.0f);
  // A tab that isn't chosen is dimmed through its alpha, 175 of 255 or about 0.686; the chosen one
  // is fully opaque.
  EXPECT_NEAR(Get<engine::Image>("/Canvas/Guns/Tabs/Assault").color.a, 175.0f / 255.0f, 1e-6f);

  // The scope tab selects no scope and shows no gun.
  Menu().ChangeGunCategory(&Object("/Canvas/Guns/Tabs/Scopes"));
  EXPECT_TRUE(Object("/Canvas/Guns/ScopeList").ActiveSelf());
  EXPECT_EQ(prefs->GetString("GunName"), "L96");
}

// A scope replaces the gun on view, so no gun model may be shown. Equipping Holo saves it and
// relabels the button, and moving on to RedDot must bring the Equip label back, because the label
// compares the scope on view with the saved one.
TEST_F(LoadoutMenu, AScopeButtonShowsItsModelAndWhetherItIsEquipped) {
  OpenMenu();
  Menu().ToGunSelection(1);
  Menu().ChangeGunCategory(&Object("/Canvas/Guns/Tabs/Scopes"));
  Get<game::ScopeType>("/Canvas/Guns/ScopeList/Holo").ChangeGun();
  EXPECT_TRUE(Object("/ScopeModels/Holo").ActiveSelf());
  EXPECT_FALSE(Object("/ScopeModels/RedDot").ActiveSelf());
  EXPECT_EQ(Menu().ShownGunModel(), nullptr);
  EXPECT_EQ(Get<engine::Text>("/Canvas/Guns/ScopeEquip/Label").GetText(), "Equip");
  Menu().EquipScope();
  EXPECT_EQ(prefs->GetString("Scope"), "Holo");
  EXPECT_EQ(Get<engine::Text>("/Canvas/Guns/ScopeEquip/Label").GetText(), "Equiped");
  Get<game::ScopeType>("/Canvas/Guns/ScopeList/RedDot").ChangeGun();
  EXPECT_EQ(Get<engine::Text>("/Canvas/Guns/ScopeEquip/Label").GetText(), "Equip");
  EXPECT_TRUE(Object("/Canvas/Guns/ScopeList/RedDot/Frame").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/Guns/ScopeList/Holo/Frame").ActiveSelf());
}

// A main gun and the place below the soldier where its model must hang.
struct Mount {
  const char* gun;
  const char* mount;
};

class PreviewMount : public MenuFixture, public ::testing::WithParamInterface<Mount> {};

// Shotguns sit on the right hand's custom mounts, every other gun on its default one.
TEST_P(PreviewMount, FollowsTheGunsName) {
  const Mount& m = GetParam();
  prefs->SetString("GunSelected_1", m.gun);
  prefs->SetString("GunSelected_2", "COLT");
  prefs->SetString("PlayerCharacter", "Male1");
  OpenMenu();
  // The gun is looked up under its mount: for BENELLI that is the object BENELLI below
  // /Soldiers/Male1/Hand/Custom0.
  EXPECT_NE(Object("/Soldiers/Male1/" + std::string(m.mount)).FindByPath(m.gun), nullptr) << m.gun;
}

const Mount kMounts[] = {{"BENELLI", "Hand/Custom0"}, {"M870", "Hand/Custom1"}, {"L96", "Hand"}, {"AK47", "Hand"}};
INSTANTIATE_TEST_SUITE_P(LoadoutMenu, PreviewMount, ::testing::ValuesIn(kMounts));

// A saved camouflage is worn without its unlock key being set. With none saved, the first-run test
// expects the texture Factory instead.
TEST_F(LoadoutMenu, ThePreviewWearsTheSavedCamouflage) {
  prefs->SetString("GunSelected_1", "AK47");
  prefs->SetString("GunSelected_2", "COLT");
  prefs->SetString("PlayerCharacter", "Male1");
  prefs->SetString("AK47Camos", "Camo3");
  OpenMenu();
  EXPECT_EQ(TextureOf("/Soldiers/Male1/Hand/AK47"), "Camo3");
}

// The delay is only bracketed: the menu must still be active after two frames, and the map must be
// active after five.
TEST_F(LoadoutMenu, ThePlayButtonLoadsTheMapAfterAboutThreeFrames) {
  OpenMenu();
  Menu().LoadScene(3);
  Frames(2);
  EXPECT_EQ(ActiveScene(), kMenuScene);
  Frames(3);
  EXPECT_EQ(ActiveScene(), kMapScene);
}

} // namespace
} // namespace menutest
