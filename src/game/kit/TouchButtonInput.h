#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace kit {
class ShooterInput;
}

namespace game {

// Puts the game's touch controls into the soldier's shooter input when the soldier
// starts: the steps of TouchButtonProvider, and two hooks on the kit's shots and aim.
//   after every shot    the scene's mission hears of it (MissionHooks::PlayerShot)
//   every aim check     the shooter manager's automatic fire := whether the scene's
//                       mission has automatic shooting on, while a shot fired now
//                       would hit an enemy (the aim check's shot line); off otherwise
// An enemy is an object tagged "Enemy". The aim usually hits a bone of an enemy's
// skeleton rather than the enemy's own object, so a hit also counts when the nearest
// object above it that carries a ShooterAI is tagged "Enemy".
class TouchButtonInput : public engine::Component {
public:
  static void Describe(engine::TypeDescription<TouchButtonInput>& d);

  engine::Ref<kit::ShooterInput> shooterInput; // empty: the one on this object

  // Whether the aim resting on `hit` counts as aiming at an enemy.
  static bool IsEnemy(const engine::GameObject* hit);

protected:
  void OnStart() override;
};

} // namespace game
