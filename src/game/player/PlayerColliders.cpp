#include "game/player/PlayerColliders.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace game {
namespace {

constexpr const char* kGunCratesTag = "GunCrates";

} // namespace

void PlayerColliders::Describe(engine::TypeDescription<PlayerColliders>&) {}
REGISTER_COMPONENT(PlayerColliders);

void PlayerColliders::OnTriggerEnter(physics::Collider& other) {
  OpenIfGunCrate(other.Owner());
}

void PlayerColliders::OnCollisionEnter(const physics::Collision& collision) {
  if (collision.gameObject != nullptr) {
    OpenIfGunCrate(*collision.gameObject);
  }
}

void PlayerColliders::OpenIfGunCrate(const engine::GameObject& touched) {
  if (!touched.CompareTag(kGunCratesTag)) {
    return;
  }
  engine::GameObject* crate = touched.Parent();
  engine::Animator* lid = crate != nullptr ? crate->GetComponent<engine::Animator>() : nullptr;
  if (lid == nullptr) {
    throw engine::MissingReference("the gun crate '" + touched.Path() + "' has no animator on its parent to open it");
  }
  lid->SetEnabled(true);
}

} // namespace game
