/*
 * Builds the gun part of the test scene as JSON text and writes the content that text points to.
 * One list of gun names drives the item objects, their ids, the icon keys and the weapon
 * templates, so these stay in step. The fragment functions only return strings for a caller to
 * place in a scene, while WriteContent puts the matching templates in the content folder and the
 * icons in the engine's assets. The two sides meet only through paths, so a path changed in one
 * must be changed in the other.
 */
#include "MissionWeaponsSupport.h"

#include "platform/engine/Color.h"
#include "platform/engine/Texture.h"

#include <vector>

namespace missiontest::weapons {
namespace {

// The order matters: SceneObjects numbers the items from 1 in this order, so "COLT" is 1 and "M4"
// is 5, and tests compare those ids.
const std::vector<std::string> kGuns = {"COLT", "GLOCK", "AK5", "AK47", "M4"};

// Gives the quoted, comma-separated entries of a JSON array without its brackets: prefix "icons/"
// and an empty suffix yield "icons/COLT", "icons/GLOCK" and so on.
std::string Joined(const std::string& prefix, const std::string& suffix) {
  std::string list;
  for (const std::string& gun : kGuns) {
    list += (list.empty() ? "\"" : ", \"") + prefix + gun + suffix + "\"";
  }
  return list;
}

} // namespace

std::string ManagerFields() {
  return R"("gunModelWithControllers": [ )" + Joined("/Items/", "") + R"( ],
        "gunSprites": [ )" +
         Joined("icons/", "") + R"( ],
        "gunButtons": [ "/GunButtons/Pistol", "/GunButtons/MainGun" ],
        "gunWithoutControl": [ "templates/loose/GLOCK_Loose.json", "templates/loose/COLT_Loose.json",
                               "templates/loose/AK47_Loose.json" ],
        "aimSituations": [ "/Crosshairs/Hip", "/Crosshairs/Pistol" ],
        "guncollider": "/GunCollider",
        "bulletPlayer": "templates/bullet.json")";
}

std::string SoldierItemManager() {
  return R"({ "type": "ItemManager", "itemListData": "/Items", "addStartItemsOnStart": false })";
}

// The equip area path leads back to this same object, so it resolves only if the soldier sits
// under "/Soldiers" with exactly this name.
std::string SoldierInventory(const std::string& soldier) {
  return R"({ "name": "Inventory",
        "components": [ { "type": "Inventory", "equipments": [ { "equipArea": "/Soldiers/)" +
         soldier + R"(/Inventory", "hand": 0 } ] },
                        { "type": "EquipArea" } ] })";
}

std::string SceneObjects() {
  std::string items;
  int id = 1;
  for (const std::string& gun : kGuns) {
    items += std::string(items.empty() ? "" : ", ") + R"({ "name": ")" + gun +
             R"(", "components": [ { "type": "ItemDefinition", "id": )" + std::to_string(id++) +
             R"(, "weapon": "templates/guns/)" + gun + R"(.json" } ] })";
  }
  // Tests reach the children by position, the highlight as child 0 and the icon as child 1, so
  // keep their order.
  auto button = [](const std::string& name) {
    return R"({ "name": ")" + name + R"(", "active": false, "components": [ { "type": "Button" } ],
        "children": [ { "name": "Highlight", "active": false },
                      { "name": "Icon", "components": [ { "type": "RawImage" } ] } ] })";
  };
  return R"({ "name": "Items", "components": [ { "type": "ItemListData" } ], "children": [ )" + items + R"( ] },
    { "name": "GunButtons", "children": [ )" +
         button("Pistol") + ", " + button("MainGun") + R"( ] },
    { "name": "Crosshairs", "children": [ { "name": "Hip" }, { "name": "Pistol", "active": false } ] },
    { "name": "GunCollider", "active": false })";
}

void WriteContent(const testsupport::TempDir& content, engine::Engine& engine) {
  for (const std::string& gun : kGuns) {
    // The main audio path is that of the template's own root, which carries the AudioSource.
    content.Write("templates/guns/" + gun + ".json",
                  R"({ "name": ")" + gun + R"(", "components": [ { "type": "ShooterWeapon", "mainAudio": "/)" + gun +
                      R"(" }, { "type": "AudioSource" } ] })");
    // The key has the "icons/" prefix but the texture is named after the bare gun, which is the
    // name tests read back from a button.
    engine.assets.Put("icons/" + gun, engine::Texture::Solid(gun, 4, 2, engine::Color{1, 1, 1, 1}));
  }
  for (const std::string loose : {"GLOCK_Loose", "COLT_Loose", "AK47_Loose"}) {
    content.Write("templates/loose/" + loose + ".json", R"({ "name": ")" + loose + R"(" })");
  }
  content.Write("templates/bullet.json", R"({ "name": "PlayerBullet", "components": [ { "type": "Projectile" } ] })");
}

} // namespace missiontest::weapons
