#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

// The cut-scene freeze of the enemies and the lock on the player's controls, which the
// level scripts, the bomb and the outcome switch on and off.
class MissionControls {
public:
  explicit MissionControls(GameManager& mission) : mission(mission) {}

  // Holds every shooter AI still while a cut-scene runs and lets them go once it ends.
  engine::Routine TurnOffAI();
  // The control lock: the input lock and the body first; unless only the input is to
  // be locked, every part of the soldier follows, and the gun in hand is put away.
  engine::Routine TurnOffOnControl(engine::Ref<engine::GameObject> player, bool OnOff, bool lockInputOnly,
                                   bool kinematic);
  void hideonlyPlayerControls();

private:
  GameManager& mission;
};

} // namespace game
