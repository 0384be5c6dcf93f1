/*
 * Builds a small loadout menu as scene text and lets tests drive it. String helpers return pieces
 * of JSON, and the scene builder joins them so that the paths in the controller's fields match the
 * object tree. The fixture's constructor stores the textures, templates and material those texts
 * refer to, then sets the scene list. OpenMenu has to come before the other methods, which act on
 * the menu's components or read back the texture a model shows and the gun a soldier holds.
 */
#include "MenuTestSupport.h"

#include "game/frontend/GunType.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/kit/ShooterWeapon.h"

#include <vector>

namespace menutest {
namespace {

// The order matters: the scene builder walks this list for gunModels, gunTextures and
// gunWithControllers, so one index means the same gun in all three. AK5 is 0 and GLOCK is 6.
const std::vector<std::string> kGuns = {"AK5", "AK47", "L96", "BENELLI", "M870", "COLT", "GLOCK"};

// The root carries both the gun's name and the ShooterWeapon, because GunInHand reports the name
// of the weapon's owner. Names go in unescaped, so a quote in one would break the JSON.
std::string GunTemplate(const std::string& gun) {
  // A raw literal ends at a closing parenthesis followed by a quote, so the quote just before that
  // parenthesis belongs to the JSON. For AK5 the text starts { "name": "AK5", "components".
  return R"({ "name": ")" + gun + R"(", "components": [ { "type": "ShooterWeapon" } ],
    "children": [ { "name": "Body", "components": [
      { "type": "MeshRenderer", "materials": [ "materials/factory.json" ] } ] } ] })";
}

// Lock and Frame start inactive, so one that shows in a test was switched on after the load. Glow
// is visible only while Frame is.
std::string GunButton(const std::string& gun) {
  return R"({ "name": ")" + gun +
         R"(", "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "GunType" } ],
    "children": [ { "name": "Icon", "components": [ { "type": "Image" } ] },
                  { "name": "Lock", "active": false },
                  { "name": "Frame", "active": false, "components": [ { "type": "RawImage" } ],
                    "children": [ { "name": "Glow", "components": [ { "type": "Image" },
                      { "type": "Tween", "kind": "fade", "from": 1, "to": 0.3, "duration": 0.5, "loops": -1 } ] } ] } ] })";
}

// A display model: boxes with a material, or (the M870) a model renderer, whose
// camouflage is what the model shows.
std::string GunModel(const std::string& gun, int stat) {
  // One number fills all six stats, so any slider can identify the gun: among the guns, 30 belongs
  // to the L96 alone.
  const std::string s = std::to_string(stat);
  // Both variants finish the components array that the text below leaves open. The M870 adds a
  // second component before closing it; the others close it at once and add a child with the
  // renderer.
  const std::string look =
      gun == "M870" ? R"(, { "type": "ModelRenderer" } ])" : R"( ], "children": [ { "name": "Body", "components": [
      { "type": "MeshRenderer", "materials": [ "materials/factory.json" ] } ] } ])";
  return R"({ "name": ")" + gun + R"(", "components": [
      { "type": "GunUpdateLoader", "damage": )" +
         s + R"(, "fireRate": )" + s + R"(, "accuracy": )" + s + R"(, "mobility": )" + s + R"(, "range": )" + s +
         R"(, "control": )" + s + R"( })" + look + " }";
}

// The mounts are absolute paths, so the result has to be placed under the root object Soldiers.
// Male1 gets 40 and Male2 80 in all six stats, which tells them apart on the sliders.
std::string Soldier(const std::string& name, int stat) {
  const std::string s = std::to_string(stat);
  return R"({ "name": ")" + name + R"(", "components": [
      { "type": "CharacterUpdateLoader", "speed": )" +
         s + R"(, "power": )" + s + R"(, "health": )" + s + R"(, "stealth": )" + s + R"(, "staimna": )" + s +
         R"(, "senses": )" + s + R"( } ],
    "children": [
      { "name": "Hand", "children": [ { "name": "Custom0" }, { "name": "Custom1" } ] },
      { "name": "Inventory", "components": [ { "type": "Inventory", "enabled": false,
        "soldier": "/Soldiers/)" +
         name + R"(", "equipments": [ { "hand": 0, "defaultHandler": "/Soldiers/)" + name +
         R"(/Hand", "customHandlers": [ "/Soldiers/)" + name + R"(/Hand/Custom0", "/Soldiers/)" + name +
         R"(/Hand/Custom1" ] } ] } ] } ] })";
}

// A button with an image and a label; with `call`, a click runs that operation of the menu.
std::string Button(const std::string& name, const std::string& call = "") {
  // The fragment starts with a comma because it follows the button's type inside the same braces.
  // With no call it is left out altogether, and the button loads without a click entry.
  const std::string onClick =
      call.empty()
          ? ""
          : R"(, "onClick": [ { "target": "/Menu", "component": "UI_Controller", "call": ")" + call + R"(" } ])";
  return R"({ "name": ")" + name + R"(", "components": [ { "type": "Image" }, { "type": "Button")" + onClick + R"( } ],
    "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] })";
}

std::string Slider(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "components": [ { "type": "Slider", "maxValue": 100 } ] })";
}

// The bare variant number becomes the object's name, giving paths such as /Canvas/Guns/Camos/2. It
// is all that differs between the three buttons.
std::string CamoButton(int variant) {
  return R"({ "name": ")" + std::to_string(variant) +
         R"(", "components": [ { "type": "Image" }, { "type": "Button" },
      { "type": "CamosControl", "camos": [ "textures/Camo1.png", "textures/Camo2.png", "textures/Camo3.png" ] } ],
    "children": [ { "name": "Lock", "active": false } ] })";
}

// Joins pieces that are already JSON and adds no quotes itself. Three items a, b and c become "a,
// b, c"; an empty list gives empty text, which still fits between array brackets.
std::string List(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    out += (out.empty() ? "" : ", ") + item;
  }
  return out;
}

std::string MenuScene() {
  std::vector<std::string> gunModels, gunPaths, templates, icons, avatars, avatarButtons;
  // The guns get 10 to 70 in list order: AK5 has 10, BENELLI 40 and GLOCK 70.
  int stat = 10;
  for (const auto& gun : kGuns) {
    gunModels.push_back(GunModel(gun, stat));
    stat += 10;
    gunPaths.push_back("\"/GunModels/" + gun + "\"");
    templates.push_back("\"templates/" + gun + ".json\"");
    icons.push_back("\"textures/" + gun + "_Icon.png\"");
  }
  // Picture and button are numbered alike: entry 3 of playerSprites is Avatar3.png, and entry 3 of
  // playerCharactersButtons is the object showing it.
  for (int i = 0; i < 8; ++i) {
    avatars.push_back("\"textures/Avatar" + std::to_string(i) + ".png\"");
    avatarButtons.push_back(R"({ "name": "Avatar)" + std::to_string(i) +
                            R"(", "components": [ { "type": "Image", "sprite": "textures/Avatar)" + std::to_string(i) +
                            R"(.png" } ], "children": [ { "name": "Mark", "active": false } ] })");
  }
  std::vector<std::string> avatarPaths;
  for (int i = 0; i < 8; ++i) {
    avatarPaths.push_back("\"/Canvas/Avatars/Avatar" + std::to_string(i) + "\"");
  }
  // Each path in the controller's fields has to name an object in the tree further down, so
  // renaming or moving one means changing both places. The tab fields hold the tab's button first
  // and its content second. In gunTextures_ForMaterial the factory look is entry 0, which puts
  // Camo1 to Camo3 at the indices equal to their numbers.
  return R"({ "objects": [
    { "name": "Menu", "components": [ { "type": "UI_Controller",
      "playerEssential": [ "/Canvas/SoldierStats" ],
      "playerSprites": [ )" +
         List(avatars) + R"( ],
      "playerRepresentations": [ "/Canvas/Profile/Avatar" ],
      "playerCharactersButtons": [ )" +
         List(avatarPaths) + R"( ],
      "playerName": "/Canvas/Profile/Name",
      "gamePanels": [ "/Canvas/Main", "/Canvas/Guns", "/Canvas/Soldiers" ],
      "quitPanel": "/Canvas/Quit",
      "baseNames": [ "RAKA", "KHYBER", "SIACHEN" ],
      "baseName": "/Canvas/Main/Mission",
      "gunTextures": [ )" +
         List(icons) + R"( ],
      "gunTextures_ForMaterial": [ "textures/Factory.png", "textures/Camo1.png", "textures/Camo2.png", "textures/Camo3.png" ],
      "characterTextures": [ "textures/Male1_Portrait.png", "textures/Male2_Portrait.png" ],
      "gunModels": [ )" +
         List(gunPaths) + R"( ],
      "gunWithControllers": [ )" +
         List(templates) + R"( ],
      "assault": [ "/Canvas/Guns/Tabs/Assault", "/Canvas/Guns/AssaultGuns" ],
      "sniper": [ "/Canvas/Guns/Tabs/Sniper", "/Canvas/Guns/SniperGuns" ],
      "shotGun": [ "/Canvas/Guns/Tabs/Shotgun", "/Canvas/Guns/ShotgunGuns" ],
      "scopes": [ "/Canvas/Guns/Tabs/Scopes", "/Canvas/Guns/ScopeList" ],
      "gunEssential": [ "/Canvas/GunStats" ],
      "gunScopes": [ "/ScopeModels/RedDot", "/ScopeModels/Holo" ],
      "equipSprites": [ "textures/EquipOn.png", "textures/EquipOff.png" ],
      "scopeEquipButton": "/Canvas/Guns/ScopeEquip",
      "damgeSlider": "/Canvas/GunStats/Damage", "fireSlider": "/Canvas/GunStats/Fire",
      "mobilitySlider": "/Canvas/GunStats/Mobility", "rangeSlider": "/Canvas/GunStats/Range",
      "controlSlider": "/Canvas/GunStats/Control", "accuracySlider": "/Canvas/GunStats/Accuracy",
      "currentGunTexture": "/Canvas/Main/MainGun", "currentGunTexture1": "/Canvas/Main/Pistol",
      "equipButton": "/Canvas/Guns/Equip",
      "characters": [ "/Soldiers/Male1", "/Soldiers/Male2" ],
      "characterButtons": [ "/Canvas/Soldiers/Row/Male1", "/Canvas/Soldiers/Row/Male2" ],
      "speedSlider": "/Canvas/SoldierStats/Speed", "powerSlider": "/Canvas/SoldierStats/Power",
      "healthSlider": "/Canvas/SoldierStats/Health", "stealthSlider": "/Canvas/SoldierStats/Stealth",
      "staimnaSlider": "/Canvas/SoldierStats/Stamina", "sensesSlider": "/Canvas/SoldierStats/Senses",
      "characterButton": "/Canvas/Soldiers/Select",
      "currentCharacterTexture": "/Canvas/Main/Portrait",
      "graphics_btn": "/Canvas/Main/Graphics" } ] },
    { "name": "Soldiers", "children": [ )" +
         Soldier("Male1", 40) + ", " + Soldier("Male2", 80) + R"( ] },
    { "name": "GunModels", "children": [ )" +
         List(gunModels) + R"( ] },
    { "name": "ScopeModels", "children": [ { "name": "RedDot" }, { "name": "Holo" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Profile", "children": [
        { "name": "Avatar", "components": [ { "type": "Image" } ] },
        { "name": "Name", "components": [ { "type": "Text" } ] } ] },
      { "name": "Avatars", "children": [ )" +
         List(avatarButtons) + R"( ] },
      { "name": "Quit", "active": false },
      { "name": "Main", "children": [
        { "name": "Mission", "components": [ { "type": "Text" } ] },
        { "name": "MainGun", "components": [ { "type": "RawImage" } ] },
        { "name": "Pistol", "components": [ { "type": "RawImage" } ] },
        { "name": "Portrait", "components": [ { "type": "RawImage" } ] },
        )" +
         Button("Graphics") + R"( ] },
      { "name": "Guns", "active": false, "children": [
        { "name": "Tabs", "children": [ )" +
         Button("Assault") + ", " + Button("Sniper") + ", " + Button("Shotgun") + ", " + Button("Scopes") + R"( ] },
        { "name": "AssaultGuns", "children": [ )" +
         GunButton("AK5") + ", " + GunButton("AK47") + ", " + GunButton("COLT") + ", " + GunButton("GLOCK") + R"( ] },
        { "name": "SniperGuns", "active": false, "children": [ )" +
         GunButton("L96") + R"( ] },
        { "name": "ShotgunGuns", "active": false, "children": [ )" +
         GunButton("BENELLI") + ", " + GunButton("M870") + R"( ] },
        { "name": "ScopeList", "active": false, "children": [
          { "name": "RedDot", "components": [ { "type": "Button" }, { "type": "ScopeType" } ],
            "children": [ { "name": "Frame", "active": false, "components": [ { "type": "RawImage" } ] } ] },
          { "name": "Holo", "components": [ { "type": "Button" }, { "type": "ScopeType" } ],
            "children": [ { "name": "Frame", "active": false, "components": [ { "type": "RawImage" } ] } ] } ] },
        { "name": "Camos", "children": [ )" +
         CamoButton(1) + ", " + CamoButton(2) + ", " + CamoButton(3) + R"( ] },
        )" +
         Button("Equip", "EquipGun") + ", " + Button("ScopeEquip", "EquipScope") + R"( ] },
      { "name": "GunStats", "active": false, "children": [ )" +
         Slider("Damage") + ", " + Slider("Fire") + ", " + Slider("Mobility") + ", " + Slider("Range") + ", " +
         Slider("Control") + ", " + Slider("Accuracy") + R"( ] },
      { "name": "SoldierStats", "children": [ )" +
         Slider("Speed") + ", " + Slider("Power") + ", " + Slider("Health") + ", " + Slider("Stealth") + ", " +
         Slider("Stamina") + ", " + Slider("Senses") + R"( ] },
      { "name": "Soldiers", "active": false, "children": [
        { "name": "Row", "children": [
          { "name": "Male1", "children": [ { "name": "Frame", "active": false, "components": [ { "type": "RawImage" } ] },
                                           { "name": "Lock", "active": false } ] },
          { "name": "Male2", "children": [ { "name": "Frame", "active": false, "components": [ { "type": "RawImage" } ] },
                                           { "name": "Lock", "active": false } ] } ] },
        )" +
         Button("Select") + R"( ] } ] } ] })";
}

} // namespace

// The assets go in here and the menu is loaded later by OpenMenu, so the pictures it names exist
// by then.
MenuFixture::MenuFixture() {
  engine->assets.Put<engine::Texture>("textures/Factory.png",
                                      engine::Texture::Solid("Factory", 2, 2, engine::Color(0.3f, 0.3f, 0.3f)));
  // The asset's path has a folder and an extension, but the texture's own name is the bare Camo1
  // to Camo3, and that name is what TextureOf reads from a camouflage.
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "Camo" + std::to_string(k);
    engine->assets.Put<engine::Texture>("textures/" + name + ".png",
                                        engine::Texture::Solid(name, 2, 2, engine::Color(0.1f * k, 0.5f, 0.2f)));
  }
  for (const auto& gun : kGuns) {
    test.Write("templates/" + gun + ".json", GunTemplate(gun));
    engine->assets.Put<engine::Texture>("textures/" + gun + "_Icon.png",
                                        engine::Texture::Solid(gun + "_Icon", 2, 2, engine::Color(1, 1, 1)));
  }
  // These pictures are all plain white, so a test has to tell them apart by name, not by colour.
  for (const std::string name : {"Avatar0", "Avatar1", "Avatar2", "Avatar3", "Avatar4", "Avatar5", "Avatar6", "Avatar7",
                                 "EquipOn", "EquipOff", "Male1_Portrait", "Male2_Portrait"}) {
    engine->assets.Put<engine::Texture>("textures/" + name + ".png",
                                        engine::Texture::Solid(name, 2, 2, engine::Color(1, 1, 1)));
  }
  test.Write("materials/factory.json", R"({ "mainTexture": "textures/Factory.png" })");
  const std::string placeholder = R"({ "objects": [ { "name": "Placeholder" } ] })";
  // A scene's index is its position here. Three placeholders come first, which puts MainMenu at 3
  // as kMenuScene and BaseMap at 4 as kMapScene; reordering the list means changing those
  // constants too.
  test.SetScenes({{"Splash", placeholder},
                  {"SignIn", placeholder},
                  {"Privacy", placeholder},
                  {"MainMenu", MenuScene()},
                  {"BaseMap", placeholder},
                  {"GamePlay", placeholder}});
}

MenuFixture::~MenuFixture() = default;

void MenuFixture::OpenMenu() {
  // A failed assertion leaves only this method: the test is marked as failed, but its body goes on
  // unless it checks for the failure itself.
  ASSERT_TRUE(engine->scenes.LoadNow(kMenuScene));
  Frames(1);
}

game::UI_Controller& MenuFixture::Menu() {
  return Get<game::UI_Controller>("/Menu");
}

int MenuFixture::ActiveScene() const {
  return engine->scenes.ActiveIndex();
}

std::string MenuFixture::TextureOf(const std::string& path) {
  // The model renderer is tried first, on the object itself. One without camouflage gives an empty
  // string, which a test can tell from "(no renderer)" for an object with neither kind.
  if (auto* model = Object(path).GetComponent<engine::ModelRenderer>()) {
    return model->camouflage ? model->camouflage->Name() : std::string();
  }
  // A box gun has its renderer on the child Body, hence the search downwards. Inactive objects
  // count, so a hidden model can be checked too.
  auto* renderer = Object(path).GetComponentInChildren<engine::MeshRenderer>(engine::Search::IncludeInactive);
  return renderer != nullptr ? renderer->MainTextureName() : std::string("(no renderer)");
}

std::string MenuFixture::GunInHand(const std::string& soldier) {
  // The custom mounts are children of Hand, so one search covers them and the default mount. It
  // yields a single weapon, so a second gun on the same hand would go unnoticed.
  auto* weapon = Object("/Soldiers/" + soldier + "/Hand")
                     .GetComponentInChildren<kit::ShooterWeapon>(engine::Search::IncludeInactive);
  return weapon != nullptr ? weapon->Owner().name : std::string();
}

void MenuFixture::OpenGunView() {
  Menu().ToGunSelection(1);
  Frames(1);
}

void MenuFixture::ViewGun(const std::string& gun) {
  OpenGunView();
  // Calls the gun's own component instead of pressing its button. The fixed path limits this to
  // AK5, AK47, COLT and GLOCK, since the other guns are in other lists.
  Get<game::GunType>("/Canvas/Guns/AssaultGuns/" + gun).ChangeGun();
  // A tenth of a second more than the painting takes, so the result does not hang on the exact
  // frame.
  Seconds(1.1);
}

void MenuFixture::Press(const std::string& path) {
  // Goes through the button, not the controller, so pressing Equip also tests that the scene's
  // click entry leads to EquipGun.
  Get<engine::Button>(path).Press();
}

} // namespace menutest
