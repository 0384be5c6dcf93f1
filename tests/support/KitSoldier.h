#pragma once

#include "support/TestEngine.h"

#include <string>

namespace testsupport {

// Scene data of a soldier "/Soldier", tagged "Player", made of the kit's parts: a
// capsule, health, shooter input, third-person controller and shooter manager, and an
// item manager that equips item 1 (the gun of KitGun) on the right hand of its
// inventory at start. `extra` adds components (JSON objects, comma-separated) after
// the shooter manager.
std::string KitSoldier(const std::string& extra = "");

// The template of the soldier's gun, "templates/gun.json": ten shots a second, five
// rounds in the clip and none in reserve.
Files::value_type KitGun();

} // namespace testsupport
