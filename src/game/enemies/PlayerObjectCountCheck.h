#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <vector>

namespace nav {
class NavMeshAgent;
}

namespace game {

class TuningTable;

// On the player's soldier: the mission's ordinary enemies (the navigation agents under
// the level's "Enemies" object, which the mission sets as `parent` before play starts,
// with the tuning table they are tuned from),
// the grass of the scene, and the sound volume of the guns in play.
//
// When the soldier starts it collects the enemies, tunes them with the normal combat
// profile and starts the activation watch, which keeps only the enemies and the grass
// near the soldier switched on.
class PlayerObjectCountCheck : public engine::Component {
public:
  static void Describe(engine::TypeDescription<PlayerObjectCountCheck>& d);

  // Radii, in world units, within which an enemy and a grass object stay active.
  float reactiveDistance = 0.0f;
  float reactiveDistance_ForGrass = 0.0f;
  // The level's enemy parent, and the mission's tuning table, which lives as long as
  // the mission's scene.
  engine::Ref<engine::GameObject> parent;
  const TuningTable* tuning = nullptr;
  // Every enemy of the level; a destroyed one stays as an empty entry.
  std::vector<engine::Ref<nav::NavMeshAgent>> enemies;
  std::vector<engine::Ref<engine::GameObject>> grass_Trees;

  // Tunes every enemy of the list with the normal combat profile, in list order
  // (MissingReference at the first one when the soldier was given no table).
  void SetDamageAreas();
  // The activation watch: once a second of game time, each enemy still there and each
  // grass object is switched on when it is within its radius of the soldier (the radius
  // itself included) and off beyond it. A grass object destroyed during play ends the
  // watch with an error.
  engine::Routine CheckIfPlayerIsInRange();
  // Applies the effects volume to the guns of the player and of the enemies.
  void SetSFXVolume();
  // Switches one enemy's navigation agent, shooter AI and behaviour on or off. Scene
  // data, whose calls carry one argument, has it as TurnOnAI(character) and
  // TurnOffAI(character).
  void TurnOffAI(engine::GameObject& character, bool activeStatus);

protected:
  void OnStart() override;

private:
  void TurnOnAIFromScene(engine::GameObject* character);
  void TurnOffAIFromScene(engine::GameObject* character);
};

} // namespace game
