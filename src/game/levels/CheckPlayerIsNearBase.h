#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

// The base-proximity trigger: its object marks the base (the base-in-sight cut-scene
// orbits its camera about it). Its watch fires once when the watched object, the
// player, comes nearer than the base's `levelDistance`: at bases 6 and 7 the common
// script's base-in-sight cut-scene starts, at 8 the eighth base's, and every base but
// the first and the eighth writes "PlayerReachedBase" to the debug log.
class CheckPlayerIsNearBase : public engine::Component {
public:
  static void Describe(engine::TypeDescription<CheckPlayerIsNearBase>& d);

  // Ends a watch whose object is gone, once set; the watch clears it.
  bool isPlayerDead = false;
  // Authored: the watch starts by itself when the mission begins, on the mission's
  // soldier.
  bool watchFromStart = false;

  // The watch, as a routine the caller starts on this trigger.
  engine::Routine CheckIfPlayerIdhrAGyaKNae(engine::Ref<engine::GameObject> obj);

  // The near test: `obj` exists and is nearer than the radius of the current base
  // (strictly), or it is gone and isPlayerDead is set. A base outside the radius list
  // raises std::out_of_range.
  bool IsNear(const engine::GameObject* obj) const;

protected:
  void OnStart() override;
};

} // namespace game
