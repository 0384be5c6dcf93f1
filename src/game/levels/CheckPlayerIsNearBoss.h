#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

// The boss-proximity trigger: its object marks the special target's area. Its watch
// first clears the current level script's `isPlayerAGya`, then sets it, which releases
// the special target, once the watched object, the player, comes nearer than the
// base's `bossDistance`.
//
// The base-in-sight cut-scene starts the watch; at a base without that cut-scene the
// level's data starts it with the mission (`watchFromStart`), so that its special
// target, the target's kill and the bomb site are reached.
class CheckPlayerIsNearBoss : public engine::Component {
public:
  static void Describe(engine::TypeDescription<CheckPlayerIsNearBoss>& d);

  // Ends a watch whose object is gone, once set; the watch clears it.
  bool isPlayerDead = false;
  // Authored: the watch starts by itself when the mission begins, on the mission's
  // soldier.
  bool watchFromStart = false;

  // The watch, as a routine the caller starts (the level script, or this trigger).
  engine::Routine CheckIfPlayerBossKPasPhnchGyaKNae(engine::Ref<engine::GameObject> obj);

  // As the base trigger's, with the base's `bossDistance`.
  bool IsNear(const engine::GameObject* obj) const;

protected:
  void OnStart() override;
};

} // namespace game
