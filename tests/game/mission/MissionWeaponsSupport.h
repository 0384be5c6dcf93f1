#pragma once

#include "MissionTestSupport.h"

#include <string>

namespace missiontest {

// The guns of the gameplay scene: five kit items ("COLT" 1, "GLOCK" 2, "AK5" 3,
// "AK47" 4, "M4" 5) under "/Items", their icons ("icons/<gun>", textures named after
// the gun), the two gun buttons ("/GunButtons/Pistol" and "/GunButtons/MainGun", each
// with a highlight and an icon), the crosshairs ("/Crosshairs/Hip" is entry 0,
// "/Crosshairs/Pistol" entry 1), the gun-change blocker "/GunCollider", loose pistol and
// rifle copies and the player's bullet.
namespace weapons {

// Fields of the GameManager component (a JSON fragment without braces).
std::string ManagerFields();
// The item manager component of a soldier, and its inventory child with one equip area
// for both guns.
std::string SoldierItemManager();
std::string SoldierInventory(const std::string& soldier);
// Root objects of the scene (a JSON fragment of objects).
std::string SceneObjects();
// The templates and icons the fields above name.
void WriteContent(const testsupport::TempDir& content, engine::Engine& engine);

} // namespace weapons
} // namespace missiontest
