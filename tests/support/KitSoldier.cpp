/*
 * Builds the JSON for a soldier and its gun, tied together by strings that must agree: item id 1
 * in the start items and the item definition, and the path "templates/gun.json" in that definition
 * and in KitGun.
 */
#include "support/KitSoldier.h"

namespace testsupport {

// The item manager always follows `extra`, so a non-empty `extra` gets a comma appended here and
// must not end in one itself; an empty one adds nothing.
std::string KitSoldier(const std::string& extra) {
  return R"({ "name": "Soldier", "tag": "Player",
  "components": [
    { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8 },
    { "type": "HealthController" },
    { "type": "ShooterInput" },
    { "type": "ThirdPersonController" },
    { "type": "ShooterManager" },)" +
         (extra.empty() ? "" : "\n    " + extra + ",") + R"(
    { "type": "ItemManager", "itemListData": "/Soldier/Items", "startItems": [ { "id": 1, "autoEquip": true } ] } ],
  "children": [
    { "name": "Inventory", "components": [ { "type": "Inventory", "equipments": [
        { "equipArea": "/Soldier/Inventory/Right" } ] } ],
      "children": [ { "name": "Right", "components": [ { "type": "EquipArea" } ] } ] },
    { "name": "Items", "components": [ { "type": "ItemListData" } ], "children": [
        { "name": "M4", "components": [ { "type": "ItemDefinition", "id": 1, "weapon": "templates/gun.json" } ] } ] } ] })";
}

Files::value_type KitGun() {
  return {"templates/gun.json", R"({ "name": "Gun", "transform": { "position": [0, 1.5, 0] }, "components": [
        { "type": "ShooterWeapon", "fireRate": 10, "clipSize": 5, "ammoInClip": 5, "reserveAmmo": 0 } ] })"};
}

} // namespace testsupport
