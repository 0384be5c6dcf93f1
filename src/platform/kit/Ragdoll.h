#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/kit/DeathMode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace physics {
class Collider;
class Rigidbody;
} // namespace physics

namespace kit {

class HealthController;

// What happens to a soldier's body when its health controller dies, by `deathMode`:
//   Animation              the animator cross-fades into `deathState`; nothing else moves
//   AnimationThenRagdoll   the same, and `ragdollDelay` seconds later the ragdoll
//   Ragdoll                the ragdoll at once
// The ragdoll: the animator stops, the soldier's own colliders (its capsule) are
// switched off and its own body is made kinematic, and the `hips` bone gets a dynamic
// body: the hit zones below it (hips, spine, head) fall and tumble together as one
// stiff body under gravity. The desktop draws the skeleton from the bones where physics
// leaves them.
//
// A revive (the health set above 0 again) puts everything back: the hips where they
// were, the colliders on, the bodies as they were, the animator running.
class Ragdoll : public engine::Component {
public:
  static void Describe(engine::TypeDescription<Ragdoll>& d);

  DeathMode deathMode = DeathMode::Ragdoll;
  std::string deathState = "Death";
  float ragdollDelay = 1.0f;
  float mass = 60.0f;
  engine::Ref<engine::GameObject> hips;           // the bone whose body falls
  engine::Ref<engine::Animator> animator;         // empty: the one on or under the soldier
  engine::Ref<HealthController> healthController; // empty: the one on the soldier

  bool IsRagdollActive() const { return active; }
  // The soldier died and has not been revived.
  bool IsDead() const { return dead; }

  // Switches to the ragdoll now (also called by the death when the mode says so).
  void ActivateRagdoll();
  // Back to the animated soldier.
  void DeactivateRagdoll();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void OnDeath();
  void OnRevive();
  engine::Animator* FindAnimator() const;

  bool dead = false;
  bool active = false;
  bool listening = false;
  // What the ragdoll changed, to put back.
  glm::vec3 hipsPosition{0.0f};
  glm::quat hipsRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool addedBody = false;
  bool hipsBodyWasKinematic = true;
  bool ownBodyWasKinematic = false;
  bool animatorWasEnabled = false;
  std::vector<engine::Ref<physics::Collider>> switchedOff;
};

} // namespace kit
