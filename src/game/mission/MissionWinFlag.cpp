// The results screen learns how the mission went from the win flag the mission keeps
// for the engine's run; the mission hands it the reader, so the results never call up
// into the mission.
#include "game/mission/GameManager.h"
#include "game/progression/MissionResult.h"

namespace game {
namespace {

bool MissionWon() {
  return GameManager::isWin.Get();
}

[[maybe_unused]] const bool installed = (MissionResult::SetWinReader(&MissionWon), true);

} // namespace
} // namespace game
