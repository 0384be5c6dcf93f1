#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

// The bomb objective: the plant (a short locked animation behind a filling bar, then
// three cues) and the countdown (a number on the screen icon and a blinking light on the
// bomb, then accelerating beeps) that ends in the blast. Whether the blast wins or loses
// the mission is the outcome check's: the player must be safe first.
class MissionBomb {
public:
  explicit MissionBomb(GameManager& mission) : mission(mission) {}

  // Once per scene: a second plant does nothing.
  engine::Routine PlantTheBomb();
  // Counts `countDown` steps over `durationOfCountDown` seconds on `uiIcon`'s label and
  // `bomb`'s light, then `finalBeeps` ever faster beeps, then the bomb goes off. Once the
  // player is safe the bomb counts as gone off at the next check.
  engine::Routine BombRoutine(engine::Ref<engine::GameObject> uiIcon, engine::Ref<engine::GameObject> bomb,
                              float durationOfCountDown, int countDown, int finalBeeps);

private:
  GameManager& mission;
};

} // namespace game
