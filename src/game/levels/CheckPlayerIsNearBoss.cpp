/*
 * Tells the current level script when the player has reached the special target. The watch shares
 * one flag with LevelFlow, isPlayerAGya, on which the script's own routine waits before it reveals
 * the target. Without a level script the watch raises MissingReference.
 */
#include "game/levels/CheckPlayerIsNearBoss.h"

#include "game/levels/LevelFlow.h"
#include "game/levels/ProximityTest.h"
#include "game/mission/GameManager.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/TypeDescription.h"

namespace game {
namespace {

// The current base's script, which the watch releases the target of.
LevelFlow& CurrentScript() {
  LevelFlow* script = LevelFlow::Current();
  if (script == nullptr) {
    throw engine::MissingReference("the base has no level script for the boss trigger");
  }
  return *script;
}

} // namespace

void CheckPlayerIsNearBoss::Describe(engine::TypeDescription<CheckPlayerIsNearBoss>& d) {
  d.Field("isPlayerDead", &CheckPlayerIsNearBoss::isPlayerDead);
  d.Field("watchFromStart", &CheckPlayerIsNearBoss::watchFromStart);
  d.Operation("CheckIfPlayerBossKPasPhnchGyaKNae", &CheckPlayerIsNearBoss::CheckIfPlayerBossKPasPhnchGyaKNae);
}
REGISTER_COMPONENT(CheckPlayerIsNearBoss);

void CheckPlayerIsNearBoss::OnStart() {
  if (watchFromStart) {
    StartRoutine(CheckIfPlayerBossKPasPhnchGyaKNae(GameManager::Instance.Require().character));
  }
}

bool CheckPlayerIsNearBoss::IsNear(const engine::GameObject* obj) const {
  return ProximityTest::IsNear(Owner(), obj, GameManager::Instance.Require().bossDistance, isPlayerDead);
}

engine::Routine CheckPlayerIsNearBoss::CheckIfPlayerBossKPasPhnchGyaKNae(engine::Ref<engine::GameObject> obj) {
  // Cleared before the first wait, so an arrival noted earlier does not count for this watch.
  CurrentScript().isPlayerAGya = false;
  auto exists = [obj] { return static_cast<bool>(obj); };
  co_await engine::WaitUntil(exists);
  isPlayerDead = false;
  auto near = [this, obj] { return IsNear(obj.Get()); };
  co_await engine::WaitUntil(near);
  // The near test also passes when the object is gone and isPlayerDead is set. The flag then stays
  // as it is, and this watch releases no target.
  if (obj) {
    CurrentScript().isPlayerAGya = true;
  }
  co_await engine::NextFrame();
}

} // namespace game
