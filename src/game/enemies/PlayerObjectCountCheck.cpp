#include "game/enemies/PlayerObjectCountCheck.h"

#include "platform/nav/NavMeshAgent.h"

namespace game {

void PlayerObjectCountCheck::Describe(engine::TypeDescription<PlayerObjectCountCheck>& d) {
  d.Field("reactiveDistance", &PlayerObjectCountCheck::reactiveDistance);
  d.Field("reactiveDistance_ForGrass", &PlayerObjectCountCheck::reactiveDistance_ForGrass);
  d.Operation("SetSFXVolume", &PlayerObjectCountCheck::SetSFXVolume);
}
REGISTER_COMPONENT(PlayerObjectCountCheck);

// Stand-in: the guns keep their own volumes until the effects volume of the settings
// is applied to them here.
void PlayerObjectCountCheck::SetSFXVolume() {}

} // namespace game
