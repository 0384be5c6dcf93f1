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
#include <optional>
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
// Under fire it fights like a soldier (AiBehaviour says how): a shot of its target's that
// hits it or passes within `nearMissRadius` of its body alerts it, even before it has
// seen the target, turns it toward where the shot came from, makes it flinch, and
// alerts the soldiers within `alertRadius` of it. With `useCover` it then looks, within
// `coverSearchRadius`, for a point beside one of the scene's props (CoverPoints) that
// hides it crouched (its eyes at `crouchEyeHeight`) from the threat but lets it shoot
// standing, runs there, crouches, and rises `peekTime` before each burst to aim and
// fire; with no such point, it steps aside by `dodgeDistance` and fights on where it
// is. It stays under fire for `underFireMemory` seconds after the last shot at it.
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

  // Under fire.
  float reactionTime = 0.3f;    // seconds from the alarm to its first move
  float nearMissRadius = 2.0f;  // metres from its body within which a shot is at it
  float alertRadius = 15.0f;    // metres within which its comrades hear it
  float underFireMemory = 4.0f; // seconds a shot keeps it under fire
  bool useCover = true;
  float coverSearchRadius = 10.0f;
  float crouchEyeHeight = 1.0f; // its eyes, crouched behind cover
  float peekTime = 0.4f;        // seconds it stands and aims before each burst from cover
  float dodgeDistance = 2.0f;   // metres it steps aside in the open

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
  // Where a shot is at it: the middle of its body.
  glm::vec3 BodyCentre() const;

  // A shot of its target's from `from` hit it or passed close (Battlefield, its health
  // controller); a comrade's alarm about a threat at `threat`.
  void ShotAt(const glm::vec3& from);
  void Alert(const glm::vec3& threat);
  bool UnderFire() const;
  // Game time of the last shot at it (below 0: none yet).
  double LastShotAtTime() const { return shotAtTime; }
  bool IsCrouching() const { return crouching; }
  bool IsAiming() const { return aiming; }

  // The nearest free cover against a threat standing at `threat` within its search
  // radius, reachable on the mesh.
  std::optional<CoverSpot> FindCover(const glm::vec3& threat);
  // Whether a soldier crouched at `spot` is out of sight of a threat standing at
  // `threat` (a prop, not a soldier, in between), and whether standing there it sees it.
  bool HiddenAt(const glm::vec3& spot, const glm::vec3& threat) const;
  bool OpenFrom(const glm::vec3& spot, const glm::vec3& threat);

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnEnable() override;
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
  void Crouch(bool down) { crouching = down; }
  // The point a step of `distance` to its side (away from the line to `threat`) on
  // clear ground, either side, or nothing.
  std::optional<glm::vec3> SideStep(const glm::vec3& threat, float distance);
  // Takes and lets go of a cover point of the scene's.
  void HoldCover(const CoverSpot& cover);
  void LeaveCover();
  // Where a soldier standing (or crouched) at `spot` has its eyes.
  glm::vec3 EyeAt(const glm::vec3& spot, bool crouched) const;
  // Whether the line between two points is stopped by a prop (not a soldier).
  bool Blocked(const glm::vec3& from, const glm::vec3& to) const;
  bool Clear(const glm::vec3& from, const glm::vec3& to);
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
  double shotAtTime = -1e9;
  double nextAlarm = -1e9; // game time before which it does not alert its comrades again
  bool crouching = false;
};

} // namespace kit
