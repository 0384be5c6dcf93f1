#include "game/mission/MissionWeapons.h"

#include "game/data/GunCatalogue.h"
#include "game/data/PrefKeys.h"
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/kit/ItemOperations.h"
#include "game/mission/GameManager.h"
#include "game/player/ButtonController.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemDefinition.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterWeapon.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {
namespace {

// The local scale of a gun button's icon.
constexpr glm::vec3 kPistolIconScale{0.5f, 0.2f, 1.0f};
constexpr glm::vec3 kMainGunIconScale{0.75f, 0.35f, 1.0f};

constexpr double kSfxVolumeDelay = 0.1;
constexpr double kGunChangeBlockTime = 1.0;
constexpr double kCrosshairInterval = 0.2; // x the time scale
constexpr double kBulletSettleTime = 2.0;

// A gun button: child 0 is its highlight, child 1 its icon.
engine::GameObject& Highlight(const engine::GameObject& button) {
  return button.Child(0);
}

engine::RawImage& Icon(const engine::GameObject& button) {
  return engine::Require<engine::RawImage>(button.Child(1));
}

const std::string& IconName(const engine::GameObject& button) {
  return Icon(button).texture->Name();
}

void ScaleIcon(const engine::GameObject& button, bool pistol) {
  button.Child(1).transform.SetLocalScale(pistol ? kPistolIconScale : kMainGunIconScale);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The first drawn shooter weapon under `object`.
kit::ShooterWeapon* ActiveWeaponUnder(const engine::GameObject* object) {
  return object != nullptr ? object->GetComponentInChildren<kit::ShooterWeapon>() : nullptr;
}

} // namespace

void MissionWeapons::AddGun(const engine::Ref<kit::ItemDefinition>& item) {
  kit::ItemManager& manager = engine::Require<kit::ItemManager>(*mission.character);
  kit::ItemReference reference;
  reference.id = item->id;
  manager.startItems.push_back(reference);
  ItemOperations::AddItems_Custom(manager);
}

// The loadout's two guns go to the player, the pistol first, and the gun buttons show them.
void MissionWeapons::GetGunsSelectedFromMain() {
  const std::string mainGun = GetString(engine::Prefs(), keys::GunSelected_1);
  const std::string pistol = GetString(engine::Prefs(), keys::GunSelected_2);

  const engine::Ref<kit::ItemDefinition> pistolItem =
      engine::FindInListByNamePart(mission.gunModelWithControllers, pistol);
  const engine::Ref<kit::ItemDefinition> mainGunItem =
      engine::FindInListByNamePart(mission.gunModelWithControllers, mainGun);
  AddGun(pistolItem);
  AddGun(mainGunItem);
  for (kit::ItemReference& reference : engine::Require<kit::ItemManager>(*mission.character).startItems) {
    reference.autoEquip = true;
  }

  engine::GameObject& pistolButton = *mission.gunButtons.at(0);
  engine::GameObject& mainGunButton = *mission.gunButtons.at(1);
  Icon(pistolButton).texture = engine::FindInListByNamePart(mission.gunSprites, pistol);
  Icon(mainGunButton).texture = engine::FindInListByNamePart(mission.gunSprites, mainGun);
  // Here only an icon named exactly after a pistol counts as one.
  for (const auto& button : mission.gunButtons) {
    const std::string& icon = IconName(*button);
    ScaleIcon(*button, icon == "COLT" || icon == "GLOCK");
  }

  pistolButton.SetActive(true);
  mainGunButton.SetActive(true);
  Highlight(pistolButton).SetActive(true);
}

// A gun picked up in the level. At the first base only the first "COLT" and the first
// "AK5" join the inventory; every other pick-up there only refreshes the buttons.
void MissionWeapons::TakeGunsOf1stLevel(const engine::Ref<engine::GameObject>& gun) {
  const std::string name = gun->name;
  const bool pistol = GunCatalogue::IsPistol(name);

  engine::GameObject& button = *mission.gunButtons.at(pistol ? 0 : 1);
  Icon(button).texture = engine::FindInListByNamePart(mission.gunSprites, name);
  ScaleIcon(button, pistol);
  button.SetActive(true);

  const engine::Ref<kit::ItemDefinition> item = engine::FindInListByNamePart(mission.gunModelWithControllers, name);

  if (GetInt(engine::Prefs(), keys::CurrentBase) == 1) {
    engine::Log::Info("gun name" + name);
    if (!mission.isonce1 && name == "COLT") {
      mission.isonce1 = true;
    } else if (!mission.isonce2 && name == "AK5") {
      mission.isonce2 = true;
    } else {
      LightTheGunInHand();
      mission.CallLater("SetSFXVolume", kSfxVolumeDelay);
      return;
    }
  }

  AddGun(item);
  LightTheGunInHand();
  mission.CallLater("SetSFXVolume", kSfxVolumeDelay);
}

// After a pick-up only the button of the gun in the hand is lit: the pistol's while the
// pistol (or no gun yet) is in the hand, the main gun's while the main gun is, so a
// main gun picked up first is not shown as the pistol.
void MissionWeapons::LightTheGunInHand() {
  const kit::ShooterWeapon* inHand =
      mission.character->GetComponentInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive);
  const bool mainGunInHand = inHand != nullptr && !GunCatalogue::IsPistol(inHand->Name());
  for (std::size_t i = 0; i < mission.gunButtons.size(); ++i) {
    Highlight(*mission.gunButtons.at(i)).SetActive(i == (mainGunInHand ? 1u : 0u));
  }
}

// A gun button was tapped: the gun already in hand is holstered or drawn, any other
// becomes the gun in hand, with the controls blocked for a moment.
void MissionWeapons::ChangeGun(const engine::Ref<engine::GameObject>& obj) {
  if (!ButtonController::isAim) {
    mission.guncollider->SetActive(true);
  }
  if (ButtonController::Instance && ButtonController::Instance->isAiming) {
    return;
  }

  const std::string iconName = IconName(*obj);
  engine::Log::Info("name appear" + iconName);

  const kit::ShooterWeapon* inHand =
      mission.character->GetComponentInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive);
  if (obj && inHand != nullptr && Contains(inHand->Name(), iconName)) {
    ButtonController::Instance->IsHidingWeapon = true;
    engine::GameObject& highlight = Highlight(*obj);
    highlight.SetActive(!highlight.ActiveSelf());
    return;
  }

  if (ButtonController::Instance->isAiming) {
    ButtonController::Instance->isAiming = false;
  }
  mission.CallLater("SetSFXVolume", kSfxVolumeDelay);
  mission.CallLater("enablecol", kGunChangeBlockTime);
  kit::Inventory* inventory = engine::FindObjectOfType<kit::Inventory>();
  if (inventory == nullptr) {
    throw engine::MissingReference("the scene has no active kit inventory");
  }
  ItemOperations::ChangeGun(*inventory);
  for (const auto& button : mission.gunButtons) {
    Highlight(*button).SetActive(false);
    engine::Require<engine::Button>(*button).SetInteractable(true);
  }
  Highlight(*obj).SetActive(true);
  engine::Require<engine::Button>(*obj).SetInteractable(false);
}

void MissionWeapons::enablecol() {
  mission.guncollider->SetActive(false);
}

void MissionWeapons::enableButtonAgain() {
  mission.isButtonPress = false;
}

// The crosshair follows what the soldier holds: the hip crosshair while not aiming, and
// while aiming only a pistol's (a main gun's scope view takes over).
engine::Routine MissionWeapons::CheckIfGunIsInHand() {
  while (mission.character) {
    if (!mission.isButtonPress) {
      if (const kit::ShooterWeapon* weapon = ActiveWeaponUnder(mission.character.Get())) {
        const bool aiming = engine::Require<kit::ShooterInput>(*mission.character).IsAiming();
        mission.aimSituations.at(0)->SetActive(false);
        if (!aiming && !mission.isCutScene) {
          mission.aimSituations.at(1)->SetActive(true);
        } else {
          mission.aimSituations.at(1)->SetActive(GunCatalogue::IsPistol(weapon->Name()));
        }
      }
    }
    co_await engine::WaitScaled(kCrosshairInterval);
  }
}

// A loose copy of the gun just taken goes to the item manager's object, on the drop
// point for its kind: "GLOCK" or "CLOT" for the pistols, "Handler" for the rest.
void MissionWeapons::SwitchWeapons(const engine::Ref<engine::GameObject>& lastItem) {
  const std::string& itemName = lastItem->name;
  if (itemName.size() < 4) {
    throw std::invalid_argument("SwitchWeapons: the item name \"" + itemName + "\" is shorter than four characters");
  }
  const std::string stem = itemName.substr(0, 4);
  for (std::size_t i = 0; i < mission.gunWithoutControl.size(); ++i) {
    for (engine::GameObject* temp : engine::FindObjectsWithTag("Temp")) {
      engine::Destroy(temp);
    }
    const engine::Template& loose = *mission.gunWithoutControl.at(i);
    const std::string looseName = loose.Data().at("name").get<std::string>();
    if (!Contains(looseName, stem)) {
      continue;
    }
    kit::ItemManager* manager = engine::FindObjectOfType<kit::ItemManager>();
    if (manager == nullptr) {
      throw engine::MissingReference("the scene has no active kit item manager");
    }
    engine::GameObject& holder = manager->Owner();
    const char* dropPoint = Contains(looseName, "GLOCK") ? "GLOCK" : Contains(looseName, "CLOT") ? "CLOT" : "Handler";
    const engine::GameObject* mount = holder.FindByPath(dropPoint);
    if (mount == nullptr) {
      throw engine::MissingReference(holder.Path() + " has no child named " + dropPoint);
    }
    // A sibling of the drop point with its local pose lands where the drop point is.
    engine::Instantiate(loose, mount->transform.LocalPosition(), mount->transform.LocalRotation(), &holder);
  }
}

// The player's gun fires the game's own bullet once the soldier has one drawn.
engine::Routine MissionWeapons::ChangeBullet() {
  const engine::Ref<engine::GameObject> player = engine::FindWithTag("Player");
  if (!player) {
    throw engine::MissingReference("the scene has no active object tagged Player");
  }
  while (ActiveWeaponUnder(player.Get()) == nullptr) {
    co_await engine::NextFrame();
  }
  ActiveWeaponUnder(player.Get())->projectile = mission.bulletPlayer;
  co_await engine::WaitSeconds(kBulletSettleTime);
}

void MissionWeapons::SetSFXVolume() {
  engine::Require<PlayerObjectCountCheck>(*mission.character).SetSFXVolume();
}

} // namespace game
