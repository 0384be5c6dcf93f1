#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Texture.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RawImage;
class Slider;
class Text;
} // namespace engine

namespace game {

// The loadout menu's controller. It writes the first-run loadout, shows the player's
// name, avatar and current mission, keeps a preview of the selected soldier holding
// the main gun in its saved camouflage, and saves every choice (soldier, avatar, guns,
// camouflage, scope) the moment it is made. The gun, camouflage and scope buttons
// (GunType, CamosControl, ScopeType) work on it through `Instance`.
class UI_Controller : public engine::Component {
public:
  static void Describe(engine::TypeDescription<UI_Controller>& d);

  static inline engine::ClassWide<engine::Ref<UI_Controller>> Instance;

  // Shown in the soldier view, hidden in the gun view.
  std::vector<engine::Ref<engine::GameObject>> playerEssential;
  // The avatar pictures; "PlayerAvatar" indexes them.
  std::vector<engine::Asset<engine::Texture>> playerSprites;
  // Every place that shows the avatar.
  std::vector<engine::Ref<engine::Image>> playerRepresentations;
  // The avatar buttons, in the order of playerSprites; each one's first child marks it chosen.
  std::vector<engine::Ref<engine::Image>> playerCharactersButtons;
  engine::Ref<engine::Text> playerName;
  // 0 main panel, 1 gun panel, 2 soldier panel.
  std::vector<engine::Ref<engine::GameObject>> gamePanels;
  engine::Ref<engine::GameObject> quitPanel;
  // The bases' display names; base n at entry n - 1.
  std::vector<std::string> baseNames;
  engine::Ref<engine::Text> baseName;
  // Gun icons, found by gun name.
  std::vector<engine::Asset<engine::Texture>> gunTextures;
  // Every camouflage texture a mounted gun can wear (and the guns' own finishes).
  std::vector<engine::Asset<engine::Texture>> gunTextures_ForMaterial;
  // Soldier portraits, found by soldier name.
  std::vector<engine::Asset<engine::Texture>> characterTextures;
  // One display model per gun, named after the gun; its main material shows the camouflage.
  std::vector<engine::Ref<engine::GameObject>> gunModels;
  // Each gun as a shooter-kit weapon, for the soldier preview.
  std::vector<engine::Asset<engine::Template>> gunWithControllers;
  // One per tab: [0] the tab button, [1] its content panel, whose first child is the
  // tab's first gun button.
  std::vector<engine::Ref<engine::GameObject>> assault;
  std::vector<engine::Ref<engine::GameObject>> sniper;
  std::vector<engine::Ref<engine::GameObject>> shotGun;
  std::vector<engine::Ref<engine::GameObject>> scopes;
  // Shown in the gun view, hidden in the soldier view.
  std::vector<engine::Ref<engine::GameObject>> gunEssential;
  // One display model per scope, named after the scope.
  std::vector<engine::Ref<engine::GameObject>> gunScopes;
  // [0] an equip button that can be pressed, [1] an equipped one.
  std::vector<engine::Asset<engine::Texture>> equipSprites;
  engine::Ref<engine::GameObject> scopeEquipButton;
  engine::Ref<engine::Slider> damgeSlider;
  engine::Ref<engine::Slider> fireSlider;
  engine::Ref<engine::Slider> mobilitySlider;
  engine::Ref<engine::Slider> rangeSlider;
  engine::Ref<engine::Slider> controlSlider;
  engine::Ref<engine::Slider> accuracySlider;
  // Icons of the main gun and the pistol.
  engine::Ref<engine::RawImage> currentGunTexture;
  engine::Ref<engine::RawImage> currentGunTexture1;
  engine::Ref<engine::GameObject> equipButton;
  // One soldier model per soldier, named after it, each with the kit's item manager
  // and inventory (its hands' mounts).
  std::vector<engine::Ref<engine::GameObject>> characters;
  // One button per soldier, named after it; child 1, "Lock", marks it locked.
  std::vector<engine::Ref<engine::GameObject>> characterButtons;
  engine::Ref<engine::Slider> speedSlider;
  engine::Ref<engine::Slider> powerSlider;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Slider> stealthSlider;
  engine::Ref<engine::Slider> staimnaSlider;
  engine::Ref<engine::Slider> sensesSlider;
  // Selects the soldier on view.
  engine::Ref<engine::GameObject> characterButton;
  engine::Ref<engine::RawImage> currentCharacterTexture;
  engine::Ref<engine::Button> graphics_btn;
  // The gun and variant on view may be equipped; set by the camouflage buttons.
  bool canEquiped = false;

  // Controls of the menu's buttons.
  void SelectCharacterImage(engine::GameObject* sourceImage);
  void ExitGame();
  void ToGunSelection(int whichOne);
  void ToCharacterSelection();
  void BackFromGunSelection();
  void BackFromCharacterSelection();
  void DeactiveAllCharacters();
  void DeactiveAllGuns();
  void CheckWhichCharacterIsSelected();
  void ChangeCharacter(engine::GameObject* obj);
  void SelectCharacter();
  void ChangeGunCategory(engine::GameObject* obj);
  void CheckWhichGunsAreLocked();
  void CheckWhichGunIsActive();
  void EquipGun();
  void EquipScope();
  void Menu_Ads();
  void Splash_Ad();
  void ActivePlayerCharatcter();
  void LoadScene(float delay);
  void TestGame();

  // Called by the steps of the menu and of its buttons.
  void SetInititalData();
  void SetCurrentGunTexture();
  void SetCurrentChaTexture();
  void CheckGunWithCharacter();
  void ChangeGun();
  void ChangeToScope();
  engine::Routine LoadAnyScene(double delay, int scene);

  // The look of an equip button (a button with an image and a label): "Equiped",
  // equipSprites [1] and not pressable, or "Equip", equipSprites [0] and pressable.
  void SetEquipLook(engine::GameObject& button, bool equipped) const;
  // The first gun model shown, or nullptr.
  engine::GameObject* ShownGunModel() const;

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  void ShowFirstGunModelNamed(const std::string& name);
};

} // namespace game
