/*
 * Waits for the player to come near the base and then starts what that base has for the arrival.
 * The watch runs as a routine, started from OnStart or by a caller, and measures with
 * ProximityTest against the mission's levelDistance.
 */
#include "game/levels/CheckPlayerIsNearBase.h"

#include "game/data/PrefKeys.h"
#include "game/levels/Level_8.h"
#include "game/levels/Other_Levels.h"
#include "game/levels/ProximityTest.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void CheckPlayerIsNearBase::Describe(engine::TypeDescription<CheckPlayerIsNearBase>& d) {
  d.Field("isPlayerDead", &CheckPlayerIsNearBase::isPlayerDead);
  d.Field("watchFromStart", &CheckPlayerIsNearBase::watchFromStart);
  d.Operation("CheckIfPlayerIdhrAGyaKNae", &CheckPlayerIsNearBase::CheckIfPlayerIdhrAGyaKNae);
}
REGISTER_COMPONENT(CheckPlayerIsNearBase);

void CheckPlayerIsNearBase::OnStart() {
  if (watchFromStart) {
    StartRoutine(CheckIfPlayerIdhrAGyaKNae(GameManager::Instance.Require().character));
  }
}

bool CheckPlayerIsNearBase::IsNear(const engine::GameObject* obj) const {
  return ProximityTest::IsNear(Owner(), obj, GameManager::Instance.Require().levelDistance, isPlayerDead);
}

engine::Routine CheckPlayerIsNearBase::CheckIfPlayerIdhrAGyaKNae(engine::Ref<engine::GameObject> obj) {
  auto exists = [obj] { return static_cast<bool>(obj); };
  co_await engine::WaitUntil(exists);
  // Cleared only once the object exists, so a flag left from before cannot end this watch.
  isPlayerDead = false;
  auto near = [this, obj] { return IsNear(obj.Get()); };
  co_await engine::WaitUntil(near);

  // The wait also ends when the object is gone and isPlayerDead is set; then nothing starts.
  // Otherwise base 7 starts its cut-scene and writes the log line, 8 starts only its cut-scene,
  // and 1 does neither.
  if (obj) {
    const int base = GetInt(engine::Prefs(), keys::CurrentBase);
    if (base == 6 || base == 7) {
      StartRoutine(Other_Levels::Instance->BaseIsInSight(obj));
    }
    if (base != 1) {
      if (base == 8) {
        StartRoutine(Level_8::Instance->BaseIsInSight(obj));
      } else {
        engine::Log::Info("PlayerReachedBase");
      }
    }
  }
  co_await engine::NextFrame();
}

} // namespace game
