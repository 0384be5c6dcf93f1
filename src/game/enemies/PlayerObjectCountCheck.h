#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace nav {
class NavMeshAgent;
}

namespace game {

// On the player's soldier: the mission's ordinary enemies (the navigation agents under
// the level's "Enemies" object, which the mission sets as `parent` before play starts),
// the grass of the scene, and the sound volume of the guns in play.
class PlayerObjectCountCheck : public engine::Component {
public:
  static void Describe(engine::TypeDescription<PlayerObjectCountCheck>& d);

  // Radii, in world units, within which an enemy and a grass object stay active.
  float reactiveDistance = 0.0f;
  float reactiveDistance_ForGrass = 0.0f;
  // The level's enemy parent.
  engine::Ref<engine::GameObject> parent;
  // Every enemy of the level; a destroyed one stays as an empty entry.
  std::vector<engine::Ref<nav::NavMeshAgent>> enemies;
  std::vector<engine::Ref<engine::GameObject>> grass_Trees;

  // Applies the effects volume to the guns of the player and of the enemies.
  void SetSFXVolume();
};

} // namespace game
