/*
 * Asks the installed reader at every call and keeps no answer.
 */
#include "game/progression/MissionResult.h"

namespace game {

void MissionResult::SetWinReader(WinReader reader) {
  winReader = reader;
}

bool MissionResult::Won() {
  return winReader != nullptr && winReader();
}

} // namespace game
