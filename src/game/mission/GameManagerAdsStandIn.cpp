#include "game/mission/GameManager.h"

// Stand-in until the ad layer is in the game: pausing will ask it for an interstitial
// (the primary network's, else the secondary's video). This file goes when it is.
namespace game {

void GameManager::AskForPauseInterstitial() {}

} // namespace game
