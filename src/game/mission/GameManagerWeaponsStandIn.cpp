#include "game/mission/GameManager.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

// Stand-ins for the guns of a mission, until the hand-over of the loadout to the kit's
// inventory, the gun buttons and the crosshair routine are built. This file goes when
// they are.
namespace game {

void GameManager::GetGunsSelectedFromMain() {
  const engine::PrefStore& prefs = engine::Prefs();
  engine::Log::Info("GetGunsSelectedFromMain (stand-in): " + GetString(prefs, keys::GunSelected_1) + ", " +
                    GetString(prefs, keys::GunSelected_2) + " not handed over yet");
}

engine::Routine GameManager::CheckIfGunIsInHand() {
  co_return;
}

} // namespace game
