/*
 * Runs the main menu: the soldier and gun screens, the avatar, the quit panel, the banner and the
 * way to the next scene. The preference store is the state its methods share: selecting and
 * equipping write names there, and the methods that show models, textures and locks read them back
 * and look for objects with matching names. At start the first-run grants are applied before the
 * labels, textures and models are set from the store. Changing the soldier or equipping a gun ends
 * by building the soldier's preview gun anew.
 */
#include "game/frontend/UI_Controller.h"

#include "game/data/FirstRunGrants.h"
#include "game/data/GunCatalogue.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/GunType.h"
#include "game/frontend/MenuLookups.h"
#include "game/frontend/SoundsController_LevelMap.h"
#include "game/services/AllAdsSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ListLookup.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/EquipmentController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ShooterWeapon.h"

#include <algorithm>

namespace game {
namespace {

// The graphics settings are offered from this much system memory up.
constexpr int kGraphicsMemoryMB = 3000;
// The loadout screen's banner sits at the top right corner (the networks' position code 3).
constexpr int kMenuBannerPosition = 3;
// The mission shown until a base has been named.
constexpr const char* kFirstMission = "RAKA";
// A tab not chosen is dimmed to this alpha (of 255).
constexpr float kDimmedTab = 175.0f / 255.0f;

// The name a template gives its copies.
std::string TemplateName(const engine::Template& source) {
  // The name comes from the template's data; a template without a string there goes by its path.
  const engine::Json& data = source.Data();
  if (data.is_object() && data.contains("name") && data["name"].is_string()) {
    return data["name"].get<std::string>();
  }
  return source.Path();
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) {
    object.Require().SetActive(shown);
  }
}

void TintTab(const std::vector<engine::Ref<engine::GameObject>>& tab, float alpha) {
  // Entry 0 of a tab is its button and entry 1 the content it opens; ChangeGunCategory relies on
  // both being there.
  if (auto* image = tab.at(0).Require().GetComponent<engine::Image>()) {
    image->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
  }
}

// The right hand of a soldier model: the mount of the preview gun.
kit::EquipmentController* RightHand(engine::GameObject& model) {
  // Inactive objects are searched too, because the soldiers not shown are switched off. Null, for
  // a model without an inventory, makes the caller hang the gun on the model itself.
  auto* inventory = model.GetComponentInChildren<kit::Inventory>(engine::Search::IncludeInactive);
  return inventory != nullptr ? inventory->ControllerOf(kit::Hand::Right) : nullptr;
}

} // namespace

void UI_Controller::Describe(engine::TypeDescription<UI_Controller>& d) {
  d.Field("playerEssential", &UI_Controller::playerEssential);
  d.Field("playerSprites", &UI_Controller::playerSprites);
  d.Field("playerRepresentations", &UI_Controller::playerRepresentations);
  d.Field("playerCharactersButtons", &UI_Controller::playerCharactersButtons);
  d.Field("playerName", &UI_Controller::playerName);
  d.Field("gamePanels", &UI_Controller::gamePanels);
  d.Field("quitPanel", &UI_Controller::quitPanel);
  d.Field("baseNames", &UI_Controller::baseNames);
  d.Field("baseName", &UI_Controller::baseName);
  d.Field("gunTextures", &UI_Controller::gunTextures);
  d.Field("gunTextures_ForMaterial", &UI_Controller::gunTextures_ForMaterial);
  d.Field("characterTextures", &UI_Controller::characterTextures);
  d.Field("gunModels", &UI_Controller::gunModels);
  d.Field("gunWithControllers", &UI_Controller::gunWithControllers);
  d.Field("assault", &UI_Controller::assault);
  d.Field("sniper", &UI_Controller::sniper);
  d.Field("shotGun", &UI_Controller::shotGun);
  d.Field("scopes", &UI_Controller::scopes);
  d.Field("gunEssential", &UI_Controller::gunEssential);
  d.Field("gunScopes", &UI_Controller::gunScopes);
  d.Field("equipSprites", &UI_Controller::equipSprites);
  d.Field("scopeEquipButton", &UI_Controller::scopeEquipButton);
  d.Field("damgeSlider", &UI_Controller::damgeSlider);
  d.Field("fireSlider", &UI_Controller::fireSlider);
  d.Field("mobilitySlider", &UI_Controller::mobilitySlider);
  d.Field("rangeSlider", &UI_Controller::rangeSlider);
  d.Field("controlSlider", &UI_Controller::controlSlider);
  d.Field("accuracySlider", &UI_Controller::accuracySlider);
  d.Field("currentGunTexture", &UI_Controller::currentGunTexture);
  d.Field("currentGunTexture1", &UI_Controller::currentGunTexture1);
  d.Field("equipButton", &UI_Controller::equipButton);
  d.Field("characters", &UI_Controller::characters);
  d.Field("characterButtons", &UI_Controller::characterButtons);
  d.Field("speedSlider", &UI_Controller::speedSlider);
  d.Field("powerSlider", &UI_Controller::powerSlider);
  d.Field("healthSlider", &UI_Controller::healthSlider);
  d.Field("stealthSlider", &UI_Controller::stealthSlider);
  d.Field("staimnaSlider", &UI_Controller::staimnaSlider);
  d.Field("sensesSlider", &UI_Controller::sensesSlider);
  d.Field("characterButton", &UI_Controller::characterButton);
  d.Field("currentCharacterTexture", &UI_Controller::currentCharacterTexture);
  d.Field("graphics_btn", &UI_Controller::graphics_btn);
  d.Field("canEquiped", &UI_Controller::canEquiped);
  d.Operation("SelectCharacterImage", &UI_Controller::SelectCharacterImage);
  d.Operation("ExitGame", &UI_Controller::ExitGame);
  d.Operation("ToGunSelection", &UI_Controller::ToGunSelection);
  d.Operation("ToCharacterSelection", &UI_Controller::ToCharacterSelection);
  d.Operation("BackFromGunSelection", &UI_Controller::BackFromGunSelection);
  d.Operation("BackFromCharacterSelection", &UI_Controller::BackFromCharacterSelection);
  d.Operation("DeactiveAllCharacters", &UI_Controller::DeactiveAllCharacters);
  d.Operation("DeactiveAllGuns", &UI_Controller::DeactiveAllGuns);
  d.Operation("CheckWhichCharacterIsSelected", &UI_Controller::CheckWhichCharacterIsSelected);
  d.Operation("ChangeCharacter", &UI_Controller::ChangeCharacter);
  d.Operation("SelectCharacter", &UI_Controller::SelectCharacter);
  d.Operation("ChangeGunCategory", &UI_Controller::ChangeGunCategory);
  d.Operation("CheckWhichGunsAreLocked", &UI_Controller::CheckWhichGunsAreLocked);
  d.Operation("CheckWhichGunIsActive", &UI_Controller::CheckWhichGunIsActive);
  d.Operation("EquipGun", &UI_Controller::EquipGun);
  d.Operation("EquipScope", &UI_Controller::EquipScope);
  d.Operation("Menu_Ads", &UI_Controller::Menu_Ads);
  d.Operation("Splash_Ad", &UI_Controller::Splash_Ad);
  d.Operation("ActivePlayerCharatcter", &UI_Controller::ActivePlayerCharatcter);
  d.Operation("LoadScene", &UI_Controller::LoadScene);
  d.Operation("TestGame", &UI_Controller::TestGame);
}
REGISTER_COMPONENT(UI_Controller);

void UI_Controller::OnCreate() {
  Instance = this;
  // The menu runs at normal speed whatever time scale was in force before it.
  engine::Time::SetScale(1.0);
}

void UI_Controller::OnStart() {
  // Comes first because it applies the grants and fills the saved mission that the labels show.
  SetInititalData();
  if (SoundsController_LevelMap::Instance) {
    SoundsController_LevelMap::Instance->SetButtonEffects();
  }
  if (graphics_btn) {
    graphics_btn->SetInteractable(engine::SystemInfo::SystemMemorySize() >= kGraphicsMemoryMB);
  }
  if (AllAdsSettings* ads = AllAdsSettings::Instance.Get()) {
    ads->initMainMenuADs();
    ads->ShowBannerAd(kMenuBannerPosition);
  }
}

// The back key is read as held, not as pressed: the first frame shows the quit panel,
// the next one quits.
void UI_Controller::OnUpdate() {
  if (!engine::Input::Current().GetKey("Escape")) {
    return;
  }
  if (quitPanel.Require().ActiveSelf()) {
    ExitGame();
  } else {
    quitPanel->SetActive(true);
  }
}

void UI_Controller::SetInititalData() {
  engine::PrefStore& prefs = engine::Prefs();
  // Both grants have to come before the reads below, which take the guns, the soldier and the
  // avatar from the store.
  FirstRunGrants::ApplyGunGrants(prefs);
  // The lock counts from 1, so an unset 0 is raised to 1 and the index worked out from it below
  // starts at the first base.
  if (GetInt(prefs, keys::CurrentBaseLock) == 0) {
    SetInt(prefs, keys::CurrentBaseLock, 1);
  }
  FirstRunGrants::ApplyCharacterGrants(prefs);

  std::string mission = GetString(prefs, keys::CurrentMission);
  // A stored name only tells that the menu has been here before: it is then replaced by the name
  // that belongs to the base lock, and kept just when there are no base names.
  if (mission.empty()) {
    mission = kFirstMission;
  } else if (!baseNames.empty()) {
    // A lock of 3 gives index 2, the third name; with only two names it is held at index 1, so the
    // lookup stays in the list.
    const int furthest = GetInt(prefs, keys::CurrentBaseLock) - 1;
    const int last = static_cast<int>(baseNames.size()) - 1;
    mission = baseNames.at(static_cast<std::size_t>(std::clamp(furthest, 0, last)));
  }
  // Saved before the label below is set, which reads the name back from the store.
  SetString(prefs, keys::CurrentMission, mission);
  engine::Log::Info(mission);

  playerName.Require().SetText(GetString(prefs, keys::playerName));
  baseName.Require().SetText(GetString(prefs, keys::CurrentMission));
  SetCurrentGunTexture();
  SetCurrentChaTexture();
  // Everything is switched off first, as the scene may start with models on; then the saved
  // soldier alone is shown again.
  DeactiveAllGuns();
  DeactiveAllCharacters();
  CheckWhichCharacterIsSelected();
  // Null asks for the saved avatar instead of a newly tapped one.
  SelectCharacterImage(nullptr);
  CheckGunWithCharacter();
}

void UI_Controller::SelectCharacterImage(engine::GameObject* sourceImage) {
  // The first child of an avatar button marks it as chosen; all marks go off here and the chosen
  // button's comes on at the end.
  for (const auto& button : playerCharactersButtons) {
    button.Require().Owner().Child(0).SetActive(false);
  }
  engine::PrefStore& prefs = engine::Prefs();
  if (sourceImage != nullptr) {
    const engine::Image& source =
        menu::Present(sourceImage->GetComponent<engine::Image>(), "the avatar button has no image");
    for (const auto& place : playerRepresentations) {
      place.Require().sprite = source.sprite;
    }
    // Sprites are compared by identity, so the button has to show the very sprite object that is
    // in playerSprites, not one that looks the same.
    const auto at = std::find_if(playerSprites.begin(), playerSprites.end(), [&](const auto& sprite) {
      return sprite.Get() != nullptr && sprite.Get() == source.sprite.Get();
    });
    SetInt(prefs, keys::PlayerAvatar, at == playerSprites.end() ? -1 : static_cast<int>(at - playerSprites.begin()));
  } else {
    // The saved number is a place in playerSprites here and in playerCharactersButtons below, so
    // both lists must keep the same order.
    const auto& sprite = playerSprites.at(static_cast<std::size_t>(GetInt(prefs, keys::PlayerAvatar)));
    for (const auto& place : playerRepresentations) {
      place.Require().sprite = sprite;
    }
  }
  playerCharactersButtons.at(static_cast<std::size_t>(GetInt(prefs, keys::PlayerAvatar)))
      .Require()
      .Owner()
      .Child(0)
      .SetActive(true);
}

void UI_Controller::ExitGame() {
  engine::Application::Quit();
}

// `whichOne` is a place in gamePanels. The soldiers make room for the gun objects, but no gun
// model is shown yet; that is up to ShowFirstGunModelNamed.
void UI_Controller::ToGunSelection(int whichOne) {
  gamePanels.at(static_cast<std::size_t>(whichOne)).Require().SetActive(true);
  ShowAll(gunEssential, true);
  ShowAll(playerEssential, false);
  DeactiveAllCharacters();
}

void UI_Controller::ToCharacterSelection() {
  ShowAll(gunEssential, false);
  ShowAll(playerEssential, true);
  DeactiveAllGuns();
  // The scopes are a list of their own, which DeactiveAllGuns does not touch.
  ShowAll(gunScopes, false);
  CheckWhichCharacterIsSelected();
}

void UI_Controller::BackFromGunSelection() {
  // Panel 0 is the one both ways back lead to; panel 1 belongs to the guns and panel 2 to the
  // soldiers, so the order of gamePanels matters.
  gamePanels.at(0).Require().SetActive(true);
  gamePanels.at(1).Require().SetActive(false);
}

void UI_Controller::BackFromCharacterSelection() {
  gamePanels.at(0).Require().SetActive(true);
  gamePanels.at(2).Require().SetActive(false);
}

void UI_Controller::DeactiveAllCharacters() {
  ShowAll(characters, false);
}

void UI_Controller::DeactiveAllGuns() {
  ShowAll(gunModels, false);
}

// Shows the soldier saved as PlayerCharacter and sets the select button and the lock on his own
// button by whether he is unlocked.
void UI_Controller::CheckWhichCharacterIsSelected() {
  const std::string s = GetString(engine::Prefs(), keys::PlayerCharacter);
  DeactiveAllCharacters();
  for (const auto& model : characters) {
    engine::GameObject& m = model.Require();
    // A part of the model's name is enough to match, and an empty saved name is part of every
    // name.
    if (m.name.find(s) == std::string::npos) {
      continue;
    }
    m.SetActive(true);
    for (const auto& button : characterButtons) {
      engine::GameObject& b = button.Require();
      // Here the names have to be equal: a soldier's button carries exactly the name of his model.
      if (b.name != m.name) {
        continue;
      }
      const bool unlocked = menu::Unlocked(LockKey(s));
      characterButton.Require().SetActive(unlocked);
      // The second child of a soldier button is its lock, shown while he is locked.
      b.Child(1).SetActive(!unlocked);
    }
  }
}

void UI_Controller::ChangeCharacter(engine::GameObject* obj) {
  engine::GameObject& button = menu::Present(obj, "no soldier button given");
  // CharacterName is the soldier being looked at. The one chosen to play is PlayerCharacter, which
  // SelectCharacter writes, so looking around does not change the choice.
  SetString(engine::Prefs(), keys::CharacterName, button.name);
  const std::string s = GetString(engine::Prefs(), keys::CharacterName);
  DeactiveAllCharacters();
  for (const auto& model : characters) {
    engine::GameObject& m = model.Require();
    if (m.name.find(s) == std::string::npos) {
      continue;
    }
    m.SetActive(true);
    const bool unlocked = menu::Unlocked(LockKey(s));
    // The select button is there only for an unlocked soldier, so a locked one can be looked at
    // but not taken.
    characterButton.Require().SetActive(unlocked);
    if (engine::GameObject* lock = button.FindByPath("Lock")) {
      lock->SetActive(!unlocked);
    }
  }
  // This has to come before the button's own frame is shown, as that frame lies below the same
  // parent and would be hidden with the others.
  if (button.Parent() != nullptr) {
    menu::HideRawImagesBelow(*button.Parent());
  }
  if (engine::RawImage* frame = menu::FirstRawImage(button)) {
    frame->Owner().SetActive(true);
  }
  CheckGunWithCharacter();
}

// The model on screen is the choice: the first active one in the list is saved under its full
// name, and with none shown the saved choice stays.
void UI_Controller::SelectCharacter() {
  for (const auto& model : characters) {
    if (model.Require().ActiveSelf()) {
      SetString(engine::Prefs(), keys::PlayerCharacter, model->name);
      break;
    }
  }
  SetCurrentChaTexture();
  CheckGunWithCharacter();
}

void UI_Controller::SetCurrentGunTexture() {
  const engine::PrefStore& prefs = engine::Prefs();
  // The textures are found by a part of their names, so each gun's texture has to carry the gun's
  // saved name.
  currentGunTexture.Require().texture =
      engine::FindInListByNamePart(gunTextures, GetString(prefs, keys::GunSelected_1));
  currentGunTexture1.Require().texture =
      engine::FindInListByNamePart(gunTextures, GetString(prefs, keys::GunSelected_2));
  currentGunTexture->Owner().SetActive(true);
  currentGunTexture1->Owner().SetActive(true);
}

void UI_Controller::SetCurrentChaTexture() {
  currentCharacterTexture.Require().texture =
      engine::FindInListByNamePart(characterTextures, GetString(engine::Prefs(), keys::CharacterName));
  currentCharacterTexture->Owner().SetActive(true);
}

// The soldier preview: every soldier model lets go of its gun, and the selected one
// takes a fresh copy of the main gun on its right hand, wearing the saved camouflage.
void UI_Controller::CheckGunWithCharacter() {
  const std::string g = GetString(engine::Prefs(), keys::GunSelected_1);
  const std::string s = GetString(engine::Prefs(), keys::PlayerCharacter);
  for (const auto& model : characters) {
    // The search includes inactive objects, since all soldiers but the one shown are off and may
    // still hold a gun from an earlier call.
    if (auto* weapon = model.Require().GetComponentInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive)) {
      engine::Destroy(&weapon->Owner());
    }
  }
  // The camouflage is saved per gun, so the key is built from the main gun's name; EquipGun writes
  // it under the model's name.
  const std::string savedCamo = engine::Prefs().GetString(CamosKey(g));
  for (const auto& model : characters) {
    engine::GameObject& m = model.Require();
    if (m.name.find(s) == std::string::npos) {
      continue;
    }
    for (const auto& source : gunWithControllers) {
      const std::string name = TemplateName(source.Require());
      if (name.find(g) == std::string::npos) {
        continue;
      }
      kit::EquipmentController* hand = RightHand(m);
      engine::GameObject* mount = &m;
      if (hand != nullptr) {
        // Some guns have a mount of their own, given as a place in the hand's customHandlers; the
        // others use the default one. Where the chosen mount is empty, the gun hangs on the model
        // itself.
        const std::optional<int> custom = GunCatalogue::CustomHandMount(name);
        mount = custom ? hand->customHandlers.at(static_cast<std::size_t>(*custom)).Get() : hand->defaultHandler.Get();
        if (mount == nullptr) {
          mount = &m;
        }
      }
      engine::GameObject& copy = engine::Instantiate(*source, mount);
      if (hand != nullptr) {
        // The hand has to know the copy as what it holds, since the gun is put there directly and
        // not through the inventory.
        hand->heldObject = &copy;
      }
      // The copy sits exactly on its mount: no offset, and no turn either, as glm::quat takes w
      // first and (1, 0, 0, 0) is the identity.
      copy.transform.SetLocalPosition(glm::vec3(0.0f));
      copy.transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      if (gunTextures_ForMaterial.empty()) {
        continue;
      }
      for (const auto& camo : gunTextures_ForMaterial) {
        // The saved name has to equal the texture's whole name; when none does, the copy keeps the
        // textures of its template.
        if (camo.Get() == nullptr || camo->Name() != savedCamo) {
          continue;
        }
        // Only parts that now wear one of the camouflage textures are repainted, so parts with
        // another texture keep their look.
        for (auto* renderer : copy.GetComponentsInChildren<engine::MeshRenderer>(engine::Search::IncludeInactive)) {
          for (const auto& worn : gunTextures_ForMaterial) {
            if (worn.Get() != nullptr && renderer->MainTextureName() == worn->Name()) {
              renderer->GetMaterial().SetMainTexture(camo);
              // One match is enough; going on would compare the remaining names with the texture
              // just put on.
              break;
            }
          }
        }
      }
    }
  }
}

void UI_Controller::ChangeGunCategory(engine::GameObject* obj) {
  const std::vector<engine::Ref<engine::GameObject>>* tabs[] = {&assault, &sniper, &shotGun, &scopes};
  // All tabs are dimmed and closed before one is opened, so at most one stays open; a button that
  // belongs to no tab leaves them all closed.
  for (const auto* tab : tabs) {
    TintTab(*tab, kDimmedTab);
    tab->at(1).Require().SetActive(false);
  }
  for (const auto* tab : tabs) {
    // The tab is recognised by the button object itself, not by its name.
    if (tab->at(0).Get() != obj) {
      continue;
    }
    TintTab(*tab, 1.0f);
    engine::GameObject& content = tab->at(1).Require();
    content.SetActive(true);
    // The first entry of a gun tab is chosen at once, through the same ChangeGun that its button
    // has; the scopes tab is left without a choice.
    if (tab != &scopes) {
      if (auto* first = content.Child(0).GetComponent<GunType>()) {
        first->ChangeGun();
      }
    }
  }
  CheckWhichGunsAreLocked();
  // Comes last, because the buttons' ChangeGun has run by then and the model to show is read from
  // the store.
  CheckWhichGunIsActive();
}

void UI_Controller::CheckWhichGunsAreLocked() {
  // The lock state is left to the buttons: each GunType found is told to run its own ChangeGun,
  // and nothing is decided here.
  for (GunType* button : engine::FindObjectsOfType<GunType>()) {
    button->ChangeGun();
  }
}

void UI_Controller::ShowFirstGunModelNamed(const std::string& name) {
  // With all models off first, at most one is shown afterwards, and none when no model's name
  // holds `name`.
  DeactiveAllGuns();
  if (engine::GameObject* model = engine::FindInListByNamePart(gunModels, name).Get()) {
    model->SetActive(true);
  }
}

void UI_Controller::CheckWhichGunIsActive() {
  ShowFirstGunModelNamed(GetString(engine::Prefs(), keys::GunName));
  engine::GameObject* canvas = nullptr;
  for (const auto& root : GetEngine().ActiveScene().Roots()) {
    // A destroyed root can still be in the scene's list, so it is passed over; the first living
    // root with a canvas is taken.
    if (!root->IsDestroyed() && root->GetComponent<engine::Canvas>() != nullptr) {
      canvas = root.get();
      break;
    }
  }
  // The gun model is already shown by now; without a canvas only the clearing of the raw images is
  // left out.
  if (canvas == nullptr) {
    return;
  }
  for (const auto& child : canvas->Children()) {
    // Only the canvas's direct children are looked at, and the name has to be exactly this, so
    // renaming or moving the loadout object ends the clearing.
    if (!child->IsDestroyed() && child->name == "Loadout") {
      menu::HideRawImagesBelow(*child);
      break;
    }
  }
}

// The model half of CheckWhichGunIsActive: the raw images of the loadout stay as they are, so a
// frame on a chosen button is kept.
void UI_Controller::ChangeGun() {
  ShowFirstGunModelNamed(GetString(engine::Prefs(), keys::GunName));
}

// Leaves neither a gun nor a scope on screen, so that the scope switched on next is the only
// active one EquipScope can find.
void UI_Controller::ChangeToScope() {
  DeactiveAllGuns();
  ShowAll(gunScopes, false);
}

// Which gun is being looked at is not stored apart: it is the first active model in the list.
// Empty entries are passed over, and null means that no gun is shown.
engine::GameObject* UI_Controller::ShownGunModel() const {
  for (const auto& model : gunModels) {
    if (model.Get() != nullptr && model->ActiveSelf()) {
      return model.Get();
    }
  }
  return nullptr;
}

void UI_Controller::EquipGun() {
  if (!canEquiped) {
    return;
  }
  engine::GameObject* m = ShownGunModel();
  if (m == nullptr) {
    return;
  }
  engine::PrefStore& prefs = engine::Prefs();
  // The key is picked from the gun's name, so equipping a gun replaces the one saved under the
  // same key and leaves the other slot alone.
  SetString(prefs, GunCatalogue::SelectedGunKey(m->name), m->name);
  for (const auto& model : characters) {
    if (auto* weapon = model.Require().GetComponentInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive)) {
      engine::Destroy(&weapon->Owner());
    }
  }
  SetEquipLook(equipButton.Require(), true);
  // The camouflage has to be saved before the preview is rebuilt, because CheckGunWithCharacter
  // reads it back to paint the new copy.
  prefs.SetString(CamosKey(m->name), menu::ShownTextureName(*m));
  CheckGunWithCharacter();
  SetCurrentGunTexture();
}

void UI_Controller::EquipScope() {
  for (const auto& scope : gunScopes) {
    if (scope.Get() != nullptr && scope->ActiveSelf()) {
      // The scope is saved by its model's name, and the first one shown in list order wins.
      SetString(engine::Prefs(), keys::Scope, scope->name);
      break;
    }
  }
  SetEquipLook(scopeEquipButton.Require(), true);
}

// Puts the same state on the label, the picture and the button, each only if the object has it. An
// equipped item's button is locked, so it cannot be equipped a second time.
void UI_Controller::SetEquipLook(engine::GameObject& button, bool equipped) const {
  if (auto* label = button.GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive)) {
    label->SetText(equipped ? "Equiped" : "Equip");
  }
  if (auto* image = button.GetComponent<engine::Image>()) {
    // equipSprites holds the picture for "Equip" at 0 and the one for "Equiped" at 1, so it needs
    // both entries.
    image->sprite = equipSprites.at(equipped ? 1 : 0);
  }
  if (auto* control = button.GetComponent<engine::Button>()) {
    control->SetInteractable(!equipped);
  }
}

void UI_Controller::Menu_Ads() {
  if (AllAdsSettings* ads = AllAdsSettings::Instance.Get()) {
    ads->ShowInterstitialAd2();
  }
}

// Once a run: the splash interstitial waits for the first visit of the menu.
void UI_Controller::Splash_Ad() {
  if (AllAdsSettings::showinterstitialOncef) {
    return;
  }
  // Set before the ads object is looked up, so a first call without one uses up the run's only
  // chance too.
  AllAdsSettings::showinterstitialOncef = true;
  if (AllAdsSettings* ads = AllAdsSettings::Instance.Get()) {
    ads->ShowSplashInterstitialAd();
  }
}

void UI_Controller::ActivePlayerCharatcter() {
  DeactiveAllCharacters();
  // Unlike the other lookups this goes by number: keys::Player holds a place in `characters` and
  // has to lie inside the list.
  characters.at(static_cast<std::size_t>(GetInt(engine::Prefs(), keys::Player))).Require().SetActive(true);
}

// The menu's banner stays with the menu: over the map and the mission it would cover
// their controls.
void UI_Controller::LoadScene(float delay) {
  if (AllAdsSettings* ads = AllAdsSettings::Instance.Get()) {
    ads->HideBannerAd();
  }
  // The target is the scene after the active one in the engine's order. Its number is worked out
  // now, not when the delay is over, so a scene change in between does not shift it.
  StartRoutine(LoadAnyScene(delay, GetEngine().scenes.ActiveIndex() + 1));
}

engine::Routine UI_Controller::LoadAnyScene(double delay, int scene) {
  return engine::LoadSceneAfterFrames(delay, scene);
}

void UI_Controller::TestGame() {}

} // namespace game
