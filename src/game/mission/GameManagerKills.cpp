#include "game/mission/GameManager.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

namespace game {

// The saved kill count: every enemy of the level that is gone, written every five
// seconds while any is left. The last count is written when the mission ends.
engine::Routine GameManager::KillCounter() {
  engine::PrefStore& prefs = engine::Prefs();
  SetInt(prefs, keys::Kills, 0);
  co_await engine::WaitScaled(1);

  allEnemies.clear();
  for (nav::NavMeshAgent* agent : level->GetComponentsInChildren<nav::NavMeshAgent>(engine::Search::IncludeInactive)) {
    allEnemies.emplace_back(agent);
  }

  while (DestroyedEnemies() < static_cast<int>(allEnemies.size())) {
    SetInt(prefs, keys::Kills, DestroyedEnemies());
    co_await engine::WaitScaled(5);
  }
}

int GameManager::DestroyedEnemies() const {
  return static_cast<int>(std::count_if(allEnemies.begin(), allEnemies.end(), [](const auto& e) { return !e; }));
}

void GameManager::OnLateUpdate() {
  destroyedEnemiesSeen = DestroyedEnemies();
}

// Switched off, the mission saves its kills for the results screen. When the whole
// scene is going, every enemy has already been taken down with it, so the count seen
// on the last frame of play is the one that stands.
void GameManager::OnDisable() {
  SetInt(engine::Prefs(), keys::Kills, IsDestroyed() ? destroyedEnemiesSeen : DestroyedEnemies());
}

} // namespace game
