/*
 * Starts a gun crate's animation when the player touches it, by enabling the animator on the
 * touched part's parent. Trigger contacts and solid collisions both end in the same tag check, so
 * a crate part may use either kind of collider. Nothing here disables the animator again, so
 * further touches just repeat the enabling.
 */
#include "game/player/PlayerColliders.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/Require.h"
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
  // The lid's animator is on the crate, the parent of the touched part.
  engine::GameObject* crate = touched.Parent();
  // A tagged part without a parent is a scene setup error, reported with the object's path so that
  // it can be found.
  if (crate == nullptr) {
    throw engine::MissingReference("the gun crate '" + touched.Path() + "' has no parent holding its animator");
  }
  engine::Require<engine::Animator>(*crate).SetEnabled(true);
}

} // namespace game
