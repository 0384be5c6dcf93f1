#pragma once

#include "game/mission/SceneObjectCopy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <glm/glm.hpp>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace game {

class GameManager;

// What the player is told during a fight and what is kept of it: enemy alerts with
// direction markers on the reticle, the damage marker and the hit sound, the target
// lock picture, the enemy counter on objective line one, and the kill count saved for
// the results screen.
class MissionFeedback {
public:
  explicit MissionFeedback(GameManager& mission) : mission(mission) {}

  // An enemy's alert: one alert sound at a time, a direction marker for every alert.
  void PlaySuspiciousSFX(engine::AudioSource& source);
  // A direction marker on the reticle for 2 s, turned toward `enemyPos` relative to
  // where the soldier faces.
  void CreateHitMarkerObject(const glm::vec3& enemyPos);
  // Turns the damage marker toward `target`'s marker on the minimap and flashes it.
  void PlayHurtImage(const engine::Ref<engine::GameObject>& target);
  // The hit sound on the mission's speaker, a frame late while it is busy.
  engine::Routine PlayHitEffects();
  void Lock_UnlockTarget(bool locked);
  // The saved kill count, every five seconds while any enemy is left.
  engine::Routine KillCounter();
  // The enemy counter on objective line one ("3 / 12").
  engine::Routine ShowRemaingEnemies();
  void TurnOffZoom();
  // The distance from `other` to the soldier on the ground plane, height left out.
  float distanceToPlayer(const engine::GameObject& other) const;

  // Every frame's end: the enemies seen destroyed so far.
  void NoteDestroyedEnemies();
  // The mission is switched off: its kills are saved. When the whole scene is going
  // (`sceneEnding`), every enemy has already been taken down with it, so the count seen
  // on the last frame of play is the one that stands.
  void SaveKills(bool sceneEnding);

private:
  int DestroyedEnemies() const;

  GameManager& mission;
  // Enemies seen destroyed up to the last frame.
  int destroyedEnemiesSeen = 0;
  // The direction markers shown on alerts are copies of the damage marker.
  SceneObjectCopy hurtImageCopies;
};

} // namespace game
