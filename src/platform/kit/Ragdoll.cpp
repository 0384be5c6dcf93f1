/*
 * Turns a soldier's death into a falling body and can undo it. OnStart subscribes to the health
 * controller, whose death and revive events lead to OnDeath and OnRevive. ActivateRagdoll records
 * each setting before it changes it, and DeactivateRagdoll writes those records back. The active
 * flag keeps the two paired, so a second activation cannot overwrite the saved state with the
 * ragdoll's own.
 */
#include "platform/kit/Ragdoll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/kit/HealthController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

void Ragdoll::Describe(engine::TypeDescription<Ragdoll>& d) {
  d.Field("deathMode", &Ragdoll::deathMode);
  d.Field("deathState", &Ragdoll::deathState);
  d.Field("ragdollDelay", &Ragdoll::ragdollDelay);
  d.Field("mass", &Ragdoll::mass);
  d.Field("hips", &Ragdoll::hips);
  d.Field("animator", &Ragdoll::animator);
  d.Field("healthController", &Ragdoll::healthController);
  d.Operation("ActivateRagdoll", &Ragdoll::ActivateRagdoll);
  d.Operation("DeactivateRagdoll", &Ragdoll::DeactivateRagdoll);
}
REGISTER_COMPONENT(Ragdoll);

void Ragdoll::OnStart() {
  // Subscribing twice would run each death and revive twice.
  if (listening) {
    return;
  }
  HealthController* health = healthController.Get();
  if (health == nullptr) {
    health = Owner().GetComponentInParent<HealthController>();
  }
  if (health == nullptr) {
    return;
  }
  listening = true;
  // The health controller may outlive this component, so the listeners hold a reference they can
  // test instead of a bare pointer.
  const engine::Ref<Ragdoll> self(this);
  health->AddDeathListener([self](const Damage&) {
    if (Ragdoll* r = self.Get()) {
      r->OnDeath();
    }
  });
  health->onRevived.AddListener([self] {
    if (Ragdoll* r = self.Get()) {
      r->OnRevive();
    }
  });
}

void Ragdoll::OnDestroy() {
  // The delayed ragdoll call captures this directly and must not run after the component is gone.
  CancelAllCalls();
}

engine::Animator* Ragdoll::FindAnimator() const {
  if (engine::Animator* a = animator.Get()) {
    return a;
  }
  return Owner().GetComponentInChildren<engine::Animator>(engine::Search::IncludeInactive);
}

void Ragdoll::OnDeath() {
  // Set before the enabled check, so IsDead is right even when the body is left alone.
  dead = true;
  // A switched-off ragdoll (the mission does this during cut-scenes) leaves the body be.
  if (!IsEnabled()) {
    return;
  }
  if (deathMode != DeathMode::Ragdoll) {
    engine::Animator* a = FindAnimator();
    if (a != nullptr && a->IsActiveAndEnabled() && a->controller) {
      a->CrossFade(deathState, 0.2);
    }
  }
  if (deathMode == DeathMode::Ragdoll) {
    ActivateRagdoll();
  } else if (deathMode == DeathMode::AnimationThenRagdoll) {
    CallLater("ragdoll", ragdollDelay, [this] {
      // Checked again when the delay is over, because the soldier may have been revived in
      // between.
      if (dead) {
        ActivateRagdoll();
      }
    });
  }
}

void Ragdoll::OnRevive() {
  dead = false;
  // A revive during ragdollDelay drops the pending fall; DeactivateRagdoll then returns at once,
  // since nothing was activated.
  CancelCall("ragdoll");
  DeactivateRagdoll();
  if (engine::Animator* a = FindAnimator()) {
    a->SetEnabled(false); // starts over in its default state
    a->SetEnabled(true);
  }
}

void Ragdoll::ActivateRagdoll() {
  if (active) {
    return;
  }
  engine::GameObject* bone = hips.Get();
  // Without hips nothing can fall, so this leaves before the animator or the colliders are
  // touched.
  if (bone == nullptr) {
    return;
  }
  active = true;
  if (engine::Animator* a = FindAnimator()) {
    animatorWasEnabled = a->IsEnabled();
    a->SetEnabled(false);
  }
  switchedOff.clear();
  for (physics::Collider* c : Owner().GetComponents<physics::Collider>()) {
    // Only colliders that were on are remembered, so one that was already off stays off after a
    // revive.
    if (c->IsEnabled()) {
      c->SetEnabled(false);
      switchedOff.emplace_back(c);
    }
  }
  if (auto* own = GetComponent<physics::Rigidbody>()) {
    ownBodyWasKinematic = own->isKinematic;
    own->isKinematic = true;
  }
  hipsPosition = bone->transform.LocalPosition();
  hipsRotation = bone->transform.LocalRotation();
  auto* body = bone->GetComponent<physics::Rigidbody>();
  // Records whether the hips body is ours: an added one is destroyed on the way back, while an
  // existing one only gets its kinematic flag back.
  addedBody = body == nullptr;
  if (addedBody) {
    body = &bone->AddComponent<physics::Rigidbody>();
    body->mass = mass;
  } else {
    hipsBodyWasKinematic = body->isKinematic;
  }
  body->isKinematic = false;
  body->useGravity = true;
}

void Ragdoll::DeactivateRagdoll() {
  if (!active) {
    return;
  }
  active = false;
  if (engine::GameObject* bone = hips.Get()) {
    if (auto* body = bone->GetComponent<physics::Rigidbody>()) {
      if (addedBody) {
        engine::Destroy(body);
      } else {
        body->isKinematic = hipsBodyWasKinematic;
      }
    }
    // The pose is local, so the hips return to their place in the skeleton wherever the soldier
    // now stands.
    bone->transform.SetLocalPosition(hipsPosition);
    bone->transform.SetLocalRotation(hipsRotation);
  }
  for (const auto& c : switchedOff) {
    // A collider may have been destroyed while the ragdoll lay there; its reference is then empty
    // and is passed over.
    if (physics::Collider* collider = c.Get()) {
      collider->SetEnabled(true);
    }
  }
  switchedOff.clear();
  if (auto* own = GetComponent<physics::Rigidbody>()) {
    own->isKinematic = ownBodyWasKinematic;
  }
  if (engine::Animator* a = FindAnimator()) {
    a->SetEnabled(animatorWasEnabled);
  }
}

} // namespace kit
