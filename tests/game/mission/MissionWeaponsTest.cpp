#include "MissionTestSupport.h"

#include "game/player/ButtonController.h"
#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/ShooterWeapon.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace missiontest {
namespace {

const std::vector<float> kPistolScale{0.5f, 0.2f, 1.0f};
const std::vector<float> kMainGunScale{0.75f, 0.35f, 1.0f};

// The gameplay scene with the loadout stored; the soldier's spare gun can be taken away
// so that the first gun under the soldier is the one the inventory put in its hand.
class Weapons : public MissionFixture {
protected:
  void Start(int base, const std::string& mainGun = "AK47", const std::string& pistol = "COLT") {
    prefs->SetString("GunSelected_1", mainGun);
    prefs->SetString("GunSelected_2", pistol);
    StartMission(base);
    Frames(1);
  }
  void DropSpareGun() { engine::Destroy(&Object("/Soldiers/Male1/Gun")); }

  kit::Inventory& Inventory() { return Get<kit::Inventory>("/Soldiers/Male1/Inventory"); }
  kit::EquipArea& Area() { return Get<kit::EquipArea>("/Soldiers/Male1/Inventory"); }
  std::string Held() {
    const engine::GameObject* held = Inventory().HeldObject(kit::Hand::Right);
    return held != nullptr ? held->name : "(nothing)";
  }
  std::vector<std::string> Carried() {
    std::vector<std::string> names;
    for (const kit::InventoryItem& item : Inventory().items) {
      names.push_back(item.definition->Name());
    }
    return names;
  }
  std::vector<int> StartItemIds() {
    std::vector<int> ids;
    for (const kit::ItemReference& reference : Get<kit::ItemManager>("/Soldiers/Male1").startItems) {
      ids.push_back(reference.id);
    }
    return ids;
  }

  void PickUp(const std::string& gun) {
    engine::GameObject& pickUp = engine::CreateObject(gun);
    Manager().TakeGunsOf1stLevel(&pickUp);
  }
  engine::GameObject& Pistol() { return Object("/GunButtons/Pistol"); }
  engine::GameObject& MainGun() { return Object("/GunButtons/MainGun"); }
  static bool Highlighted(const engine::GameObject& button) { return button.Child(0).ActiveSelf(); }
  static std::string IconName(const engine::GameObject& button) {
    const engine::RawImage* icon = button.Child(1).GetComponent<engine::RawImage>();
    return icon->texture ? icon->texture->Name() : "(none)";
  }
  static std::vector<float> IconScale(const engine::GameObject& button) {
    const glm::vec3 s = button.Child(1).transform.LocalScale();
    return {s.x, s.y, s.z};
  }
  static bool Interactable(const engine::GameObject& button) {
    return button.GetComponent<engine::Button>()->IsInteractable();
  }
};

TEST_F(Weapons, AtTheSecondBaseTheLoadoutIsHandedOverWithThePistolInHand) {
  Start(2, "AK47", "COLT");
  EXPECT_EQ(Carried(), (std::vector<std::string>{"COLT", "AK47"}));
  EXPECT_EQ(Area().FilledSlotCount(), 2);
  EXPECT_EQ(Area().equippedIndex, 0);
  EXPECT_EQ(Held(), "COLT");
  // Each gun was appended once; the pistol went to the kit twice but is carried once.
  EXPECT_EQ(StartItemIds(), (std::vector<int>{1, 4}));
  for (const kit::ItemReference& reference : Get<kit::ItemManager>("/Soldiers/Male1").startItems) {
    EXPECT_TRUE(reference.autoEquip);
  }

  EXPECT_TRUE(Pistol().ActiveSelf());
  EXPECT_TRUE(MainGun().ActiveSelf());
  EXPECT_EQ(IconName(Pistol()), "COLT");
  EXPECT_EQ(IconName(MainGun()), "AK47");
  EXPECT_EQ(IconScale(Pistol()), kPistolScale);
  EXPECT_EQ(IconScale(MainGun()), kMainGunScale);
  EXPECT_TRUE(Highlighted(Pistol()));
  EXPECT_FALSE(Highlighted(MainGun()));
}

TEST_F(Weapons, AtTheFirstBaseNothingIsHandedOverUntilAPickUp) {
  Start(1);
  EXPECT_TRUE(Carried().empty());
  EXPECT_FALSE(Pistol().ActiveSelf());
  EXPECT_FALSE(MainGun().ActiveSelf());

  PickUp("AK5");
  EXPECT_EQ(Carried(), std::vector<std::string>{"AK5"});
  EXPECT_EQ(Held(), "AK5");
  EXPECT_FALSE(Pistol().ActiveSelf());
  EXPECT_TRUE(MainGun().ActiveSelf());
  EXPECT_EQ(IconName(MainGun()), "AK5");
  EXPECT_EQ(IconScale(MainGun()), kMainGunScale);
  // The highlight is on the gun in the hand: the main gun picked up first.
  EXPECT_FALSE(Highlighted(Pistol()));
  EXPECT_TRUE(Highlighted(MainGun()));
}

struct PickUps {
  int base;
  std::vector<std::string> guns;
  std::vector<int> startItems;
  std::vector<std::string> carried;
};

class PickUpFilter : public Weapons, public ::testing::WithParamInterface<PickUps> {};

// At the first base only the first "COLT" and the first "AK5" join; elsewhere every
// pick-up is submitted, repeated ones too.
TEST_P(PickUpFilter, AddsTheGunsTheBaseAllows) {
  Start(GetParam().base);
  const std::vector<int> before = StartItemIds();
  engine::LogCapture log;
  for (const std::string& gun : GetParam().guns) {
    PickUp(gun);
  }
  const std::vector<int> after = StartItemIds();
  const std::vector<int> added(after.begin() + static_cast<long>(before.size()), after.end());
  EXPECT_EQ(added, GetParam().startItems);
  EXPECT_EQ(Carried(), GetParam().carried);
  EXPECT_EQ(log.Count("gun name"), GetParam().base == 1 ? GetParam().guns.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Mission, PickUpFilter,
                         ::testing::Values(PickUps{1, {"COLT", "COLT"}, {1}, {"COLT"}}, PickUps{1, {"AK47"}, {}, {}},
                                           PickUps{1, {"GLOCK", "AK5", "COLT", "AK5", "COLT"}, {3, 1}, {"AK5", "COLT"}},
                                           PickUps{2, {"COLT", "COLT", "M4"}, {1, 1, 5}, {"COLT", "AK47", "M4"}}));

TEST_F(Weapons, AFilteredPickUpStillShowsOnItsButton) {
  Start(1);
  engine::LogCapture log;
  PickUp("AK47");
  EXPECT_TRUE(log.Contains("gun nameAK47"));
  EXPECT_TRUE(MainGun().ActiveSelf());
  EXPECT_EQ(IconName(MainGun()), "AK47");
  EXPECT_TRUE(Carried().empty());
}

struct IconCase {
  std::string pistol;
  std::string icon;
  std::vector<float> handOverScale;
};

class PistolIcon : public Weapons, public ::testing::WithParamInterface<IconCase> {};

// The hand-over tests the icon's name for equality, a pick-up tests the gun's name by
// containment: a longer pistol icon name is scaled as a main gun's only by the first.
TEST_P(PistolIcon, IsScaledByExactNameAtHandOverAndByContainmentAtPickUp) {
  Start(1, "AK5", GetParam().pistol);
  auto icon = [](const std::string& name) {
    return engine::Asset<engine::Texture>("icons/" + name, engine::Texture::Solid(name, 4, 2, engine::Color{}));
  };
  Manager().gunSprites = {icon(GetParam().icon), icon("AK5")};

  Manager().GetGunsSelectedFromMain();
  EXPECT_EQ(IconName(Pistol()), GetParam().icon);
  EXPECT_EQ(IconScale(Pistol()), GetParam().handOverScale);
  EXPECT_EQ(IconScale(MainGun()), kMainGunScale);

  PickUp(GetParam().pistol);
  EXPECT_EQ(IconName(Pistol()), GetParam().icon);
  EXPECT_EQ(IconScale(Pistol()), kPistolScale);
}

INSTANTIATE_TEST_SUITE_P(Mission, PistolIcon,
                         ::testing::Values(IconCase{"COLT", "COLT", kPistolScale},
                                           IconCase{"GLOCK", "GLOCK", kPistolScale},
                                           IconCase{"COLT", "COLT_Gold", kMainGunScale},
                                           IconCase{"GLOCK", "GLOCK18", kMainGunScale}));

TEST_F(Weapons, TappingTheOtherGunChangesItAndBlocksTheControlsForASecond) {
  Start(2, "AK47", "COLT");
  DropSpareGun();
  Manager().ChangeGun(&MainGun());
  EXPECT_TRUE(Object("/GunCollider").ActiveSelf());
  EXPECT_EQ(Area().equippedIndex, 1);
  EXPECT_EQ(Held(), "AK47");
  EXPECT_TRUE(Highlighted(MainGun()));
  EXPECT_FALSE(Highlighted(Pistol()));
  EXPECT_FALSE(Interactable(MainGun()));
  EXPECT_TRUE(Interactable(Pistol()));

  Seconds(0.95);
  EXPECT_TRUE(Object("/GunCollider").ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(Object("/GunCollider").ActiveSelf());

  // Back to the pistol: one step past the last filled slot comes round to the first.
  Manager().ChangeGun(&Pistol());
  EXPECT_EQ(Area().equippedIndex, 0);
  EXPECT_EQ(Held(), "COLT");
  EXPECT_TRUE(Interactable(MainGun()));
  EXPECT_FALSE(Interactable(Pistol()));
  EXPECT_TRUE(Highlighted(Pistol()));
  EXPECT_FALSE(Highlighted(MainGun()));
}

TEST_F(Weapons, ThreeGunsAtTheSecondBaseComeRoundInTurn) {
  Start(2, "AK47", "COLT");
  DropSpareGun();
  PickUp("M4");
  std::vector<std::string> held{Held()};
  for (int tap = 0; tap < 3; ++tap) {
    // The button of a gun that is not in hand, so that each tap is a change.
    Manager().ChangeGun(Held() == "COLT" ? &MainGun() : &Pistol());
    held.push_back(Held());
  }
  EXPECT_EQ(held, (std::vector<std::string>{"COLT", "AK47", "M4", "COLT"}));
}

// The two guns picked up at the first base take turns in the hand, although the step
// there is by two.
TEST_F(Weapons, AtTheFirstBaseTheGunButtonsSwitchBetweenTheTwoPickedUpGuns) {
  Start(1);
  DropSpareGun();
  PickUp("COLT");
  PickUp("AK5");
  ASSERT_EQ(Area().FilledSlotCount(), 2);
  Manager().ChangeGun(&MainGun());
  EXPECT_EQ(Held(), "AK5");
  EXPECT_TRUE(Highlighted(MainGun()));
  EXPECT_FALSE(Interactable(MainGun()));
  Frames(70); // the blocker lifts
  Manager().ChangeGun(&Pistol());
  EXPECT_EQ(Held(), "COLT");
}

TEST_F(Weapons, TappingTheGunInHandAsksForTheHolsterAndKeepsTheBlocker) {
  Start(2, "AK47", "COLT");
  DropSpareGun();
  engine::LogCapture log;
  Manager().ChangeGun(&Pistol());
  EXPECT_TRUE(log.Contains("name appearCOLT"));
  EXPECT_TRUE(game::ButtonController::Instance->IsHidingWeapon);
  EXPECT_FALSE(Highlighted(Pistol())) << "the highlight toggles";
  EXPECT_EQ(Area().equippedIndex, 0);
  EXPECT_EQ(Held(), "COLT");
  Seconds(1.5);
  EXPECT_TRUE(Object("/GunCollider").ActiveSelf());

  Manager().ChangeGun(&Pistol());
  EXPECT_TRUE(Highlighted(Pistol()));
}

struct AimCase {
  bool isAim;
  bool collider;
};

class TapWhileAiming : public Weapons, public ::testing::WithParamInterface<AimCase> {};

// While aiming a tap changes nothing; the blocker comes up unless the aim button put
// the soldier in the aim.
TEST_P(TapWhileAiming, ChangesNothingButMayShowTheBlocker) {
  Start(2, "AK47", "COLT");
  DropSpareGun();
  game::ButtonController::Instance->isAiming = true;
  game::ButtonController::isAim = GetParam().isAim;
  Manager().ChangeGun(&MainGun());
  EXPECT_EQ(Object("/GunCollider").ActiveSelf(), GetParam().collider);
  EXPECT_EQ(Held(), "COLT");
  EXPECT_TRUE(game::ButtonController::Instance->isAiming);
  EXPECT_FALSE(Highlighted(MainGun()));
  EXPECT_TRUE(Interactable(MainGun()));
}

INSTANTIATE_TEST_SUITE_P(Mission, TapWhileAiming, ::testing::Values(AimCase{false, true}, AimCase{true, false}));

struct CrosshairCase {
  bool cutScene;
  int slot; // the equipped slot: 0 the pistol "COLT", 1 the rifle "AK47"
  bool pistolCrosshair;
};

class Crosshair : public Weapons, public ::testing::WithParamInterface<CrosshairCase> {};

// Out of a cut-scene (and not aiming) crosshair 1 shows for any gun; in one, only for a
// pistol. Crosshair 0 is always put away.
TEST_P(Crosshair, FollowsTheGunInHand) {
  Start(2, "AK47", "COLT");
  DropSpareGun();
  Manager().aimSituations.at(1)->SetActive(!GetParam().pistolCrosshair);
  Area().EquipItem(GetParam().slot);
  Manager().isCutScene = GetParam().cutScene;
  Seconds(1.3); // the mission starts a second after creation
  EXPECT_FALSE(Object("/Crosshairs/Hip").ActiveSelf());
  EXPECT_EQ(Object("/Crosshairs/Pistol").ActiveSelf(), GetParam().pistolCrosshair);
}

INSTANTIATE_TEST_SUITE_P(Mission, Crosshair,
                         ::testing::Values(CrosshairCase{false, 0, true}, CrosshairCase{false, 1, true},
                                           CrosshairCase{true, 0, true}, CrosshairCase{true, 1, false}));

TEST_F(Weapons, CrosshairsKeepTheirStateWhileAButtonHoldsThemOrNoGunIsDrawn) {
  Start(2, "AK47", "COLT");
  DropSpareGun();
  Manager().isButtonPress = true;
  Seconds(1.3);
  EXPECT_TRUE(Object("/Crosshairs/Hip").ActiveSelf());
  EXPECT_FALSE(Object("/Crosshairs/Pistol").ActiveSelf());

  Manager().enableButtonAgain();
  Inventory().HideWeapons();
  Seconds(0.5);
  EXPECT_TRUE(Object("/Crosshairs/Hip").ActiveSelf());

  Inventory().DrawWeapons();
  Seconds(0.3);
  EXPECT_FALSE(Object("/Crosshairs/Hip").ActiveSelf());
  EXPECT_TRUE(Object("/Crosshairs/Pistol").ActiveSelf());
}

TEST_F(Weapons, ChangeBulletWaitsForADrawnGunThenGivesItThePlayersBullet) {
  Start(1);
  DropSpareGun();
  Manager().StartRoutine(Manager().ChangeBullet());
  Frames(3);
  PickUp("COLT");
  Frames(1);
  const kit::ShooterWeapon* weapon = Inventory().WeaponInHand(kit::Hand::Right);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->projectile.Get(), Manager().bulletPlayer.Get());
  EXPECT_EQ(weapon->projectile.Path(), "templates/bullet.json");
}

struct LooseCase {
  std::string item;
  std::string placed;
  std::string dropPoint;
};

class SwitchWeapons : public Weapons, public ::testing::WithParamInterface<LooseCase> {};

// The loose copy whose name holds the item's first four letters goes on the soldier at
// its drop point; whatever was tagged "Temp" goes.
TEST_P(SwitchWeapons, PlacesTheLooseCopyAtItsDropPoint) {
  Start(2);
  engine::GameObject& soldier = Object("/Soldiers/Male1");
  float x = 1.0f;
  for (const char* point : {"GLOCK", "CLOT", "Handler"}) {
    engine::GameObject& mount = engine::CreateObject(point, &soldier);
    mount.transform.SetLocalPosition({x, 1.5f, 0.25f});
    x += 1.0f;
  }
  engine::GameObject& previous = engine::CreateObject("PreviousLooseGun", &soldier);
  previous.tag = "Temp";

  Manager().SwitchWeapons(&Object("/Items/" + GetParam().item));
  EXPECT_TRUE(previous.IsDestroyed());
  std::vector<std::string> loose;
  for (const auto& child : soldier.Children()) {
    if (child->name.find("_Loose") != std::string::npos && !child->IsDestroyed()) {
      loose.push_back(child->name);
    }
  }
  ASSERT_EQ(loose, std::vector<std::string>{GetParam().placed});
  const glm::vec3 at = soldier.FindByPath(GetParam().placed)->transform.Position();
  const glm::vec3 want = soldier.FindByPath(GetParam().dropPoint)->transform.Position();
  EXPECT_NEAR(glm::distance(at, want), 0.0f, 1e-4f);
}

// The pistol drop point is spelled "CLOT", so a loose "COLT" copy goes to "Handler".
INSTANTIATE_TEST_SUITE_P(Mission, SwitchWeapons,
                         ::testing::Values(LooseCase{"GLOCK", "GLOCK_Loose", "GLOCK"},
                                           LooseCase{"AK47", "AK47_Loose", "Handler"},
                                           LooseCase{"COLT", "COLT_Loose", "Handler"}));

} // namespace
} // namespace missiontest
