#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/kit/DeathMode.h"
#include "platform/kit/ai/AiAction.h"
#include "platform/kit/ai/AiActionRegistry.h"
#include "platform/kit/ai/AiBehaviour.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}
namespace nav {
class NavMeshAgent;
}

namespace kit {

class HealthController;
class Ragdoll;
class ShooterWeapon;

// An enemy soldier's mind: it looks for its target (the object tagged `targetTag`,
// "Player", unless one is set), raises the alarm, chases it with the navigation agent on
// its object and shoots it with its gun, the first shooter weapon found depth-first
// from its object. Its behaviour state machine (AiBehaviour) does the deciding; this
// component holds the settings, the senses and the limbs.
//
// The target is seen when it is within `maxDistanceToDetect` of the soldier and a ray
// from the soldier's eyes to it meets nothing else first (the soldier's own colliders
// aside). When the soldier's health controller dies, the soldier stops for good, its
// Ragdoll (if it has one) makes it fall as the AI's death mode says, and its object is
// destroyed `destroyDelay` seconds later (the game counts the destroyed). With
// `leaveBody`, a DeadBody takes its place at that moment: the model as it lies then.
//
// Every setting is read afresh each frame: game code may write them at any time.
class ShooterAI : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ShooterAI>& d);
  ShooterAI();
  ~ShooterAI() override;

  // Combat settings, tuned per base by the game.
  float maxDistanceToDetect = 30.0f;         // metres
  float timeToLostTargetWithoutSight = 5.0f; // seconds out of sight before it gives up
  float minShootingTime = 0.5f;              // length of a burst, seconds
  float maxShootingTime = 1.5f;
  float minShootingWait = 1.0f; // pause between bursts, seconds
  float maxShootingWait = 2.0f;
  float aimSmoothDamp = 0.2f;                 // seconds its aim takes to catch up with the target
  DeathMode deathMode = DeathMode::Animation; // how it falls (its Ragdoll does the falling)

  // Behaviour.
  bool runOnStart = true;         // the state machine starts with the soldier
  float suspiciousTime = 1.0f;    // seconds it stands alerted before the chase
  float shootingDistance = 20.0f; // it stops and fires from this near
  float patrolSpeed = 1.5f;       // metres a second
  float chaseSpeed = 3.5f;
  float patrolWaitTime = 2.0f; // seconds at each patrol point
  float lostTargetWait = 2.0f; // seconds it looks around after losing the target
  float turnSpeed = 360.0f;    // degrees a second, turning toward the target
  std::vector<engine::Ref<engine::GameObject>> patrolPoints;

  // Senses.
  engine::Ref<engine::GameObject> target; // empty: the active object tagged targetTag
  std::string targetTag = "Player";
  float eyeHeight = 1.6f;    // above the soldier's origin: where it looks from
  float targetHeight = 1.0f; // above the target's origin: what it looks and aims at
  std::uint32_t sightLayers = physics::Physics::kDefaultQueryLayers;

  // The alarm: actions registered by the game, then the calls bound in scene data.
  std::vector<std::unique_ptr<AiAction>> suspiciousActions;
  engine::SceneEvent onSuspicious;

  // Seconds from the death to the removal of the soldier's object.
  float destroyDelay = 5.0f;
  // The removed soldier leaves its body (a DeadBody) where it fell; it fades after
  // `bodyFadeAfter` seconds, or stays for good at 0.
  bool leaveBody = true;
  float bodyFadeAfter = 0.0f;

  // The behaviour state machine.
  void StartBehaviour() { behaviour.Start(); }
  void StopBehaviour() { behaviour.Stop(); }
  bool IsBehaviourRunning() const { return behaviour.IsRunning(); }
  AiState State() const { return behaviour.State(); }
  AiBehaviour& Behaviour() { return behaviour; }
  const AiBehaviour& Behaviour() const { return behaviour; }

  void SetTarget(engine::GameObject* object) { target = object; }
  // The target it is after now (looked up by tag when none is set), or nullptr.
  engine::GameObject* Target();

  // Its parts: the gun (first shooter weapon depth-first from its object, inactive
  // ones included), the navigation agent and the health controller on its object, and
  // the audio source on its object that the alarm plays on.
  ShooterWeapon* Gun();
  nav::NavMeshAgent* Agent() const;
  HealthController* Health() const;
  Ragdoll* Body() const;
  engine::AudioSource* AlertSource() const;
  // Its current health; raises MissingReference when it has no health controller.
  float CurrentHealth() const;
  bool IsDead() const { return State() == AiState::Dead; }

  // What it saw on its last look, where it last saw the target and where it aims.
  bool SeesTarget() const { return sawTarget; }
  glm::vec3 LastKnownPosition() const { return lastKnown; }
  glm::vec3 AimPoint() const { return aimPoint; }
  glm::vec3 EyePosition() const;

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

private:
  friend class AiBehaviour;

  // Senses and limbs, for the behaviour.
  bool LookForTarget();
  float DistanceToTarget();
  glm::vec3 TargetPoint(const engine::GameObject& t) const;
  void WalkTo(const glm::vec3& where, float speed);
  bool HasArrived() const;
  void Halt();
  void TurnTowards(const glm::vec3& where, double dt);
  void RaiseAim();
  void AimAtTarget(double dt);
  void LowerAim() { aiming = false; }
  bool Fire();
  void RaiseAlarm();
  AiBurstCycle::Ranges BurstRanges() const;

  void ListenForDeath();
  // Hands the AI's death mode to the soldier's ragdoll, which does the falling.
  void LendDeathMode() const;
  void Die();
  // Takes the dead soldier's object away, leaving its body.
  void Remove();

  // The component of type T on `on`: the one kept in `kept` while it lives, else the
  // object's first (kept from then on).
  template <class T> static T* Kept(engine::Ref<T>& kept, const engine::GameObject& on);

  AiBehaviour behaviour;
  engine::Ref<ShooterWeapon> gun;
  mutable engine::Ref<nav::NavMeshAgent> keptAgent;
  mutable engine::Ref<HealthController> keptHealth;
  engine::Ref<engine::GameObject> targetSeen; // the target whose health controller is kept
  engine::Ref<HealthController> targetHealth;
  bool listening = false;
  bool sawTarget = false;
  glm::vec3 lastKnown{0.0f};
  bool aiming = false;
  glm::vec3 aimPoint{0.0f};
  glm::vec3 aimVelocity{0.0f};
  double nextTargetLookup = 0.0; // game time of the next search by tag
  double nextPlan = 0.0;         // game time before which a failed plan is not tried again
};

} // namespace kit
