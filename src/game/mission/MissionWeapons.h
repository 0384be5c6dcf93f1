#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}
namespace kit {
class ItemDefinition;
}

namespace game {

class GameManager;

// The guns in play: the loadout handed to the soldier as kit items, the guns picked up
// in the level, the two gun buttons and what tapping them does, the crosshair that
// follows the gun in hand, and the small steps around a gun change.
class MissionWeapons {
public:
  explicit MissionWeapons(GameManager& mission) : mission(mission) {}

  // The loadout's two guns go to the player, the pistol first, and the buttons show them.
  void GetGunsSelectedFromMain();
  // A gun picked up in the level. At the first base only the first "COLT" and the
  // first "AK5" join the inventory; every other pick-up there only refreshes the buttons.
  // Afterwards the lit button is the one of the gun in the hand.
  void TakeGunsOf1stLevel(const engine::Ref<engine::GameObject>& gun);
  // A gun button was tapped: the gun already in hand is holstered or drawn, any other
  // becomes the gun in hand, with the controls blocked for a moment.
  void ChangeGun(const engine::Ref<engine::GameObject>& obj);
  void enablecol();
  void enableButtonAgain();
  // The crosshair routine, for as long as the soldier exists.
  engine::Routine CheckIfGunIsInHand();
  // A loose copy of the gun just taken goes to the item manager's object.
  void SwitchWeapons(const engine::Ref<engine::GameObject>& lastItem);
  // The player's gun fires the game's own bullet once the soldier has one drawn.
  engine::Routine ChangeBullet();
  // Re-applies the effects volume to the gun just taken.
  void SetSFXVolume();

private:
  // Hands a gun's kit item to the player's item manager and submits its start items.
  void AddGun(const engine::Ref<kit::ItemDefinition>& item);
  // Lights the gun button of the gun in the hand and no other.
  void LightTheGunInHand();

  GameManager& mission;
};

} // namespace game
