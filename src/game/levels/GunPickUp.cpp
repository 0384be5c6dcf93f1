/*
 * Passes a gun to the mission when the player's body enters the trigger, once only.
 */
#include "game/levels/GunPickUp.h"

#include "game/mission/GameManager.h"
#include "platform/engine/TypeDescription.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void GunPickUp::Describe(engine::TypeDescription<GunPickUp>& d) {
  d.Field("gun", &GunPickUp::gun);
  d.Field("playerTag", &GunPickUp::playerTag);
}
REGISTER_COMPONENT(GunPickUp);

void GunPickUp::OnTriggerEnter(physics::Collider& other) {
  // A collider attached to a rigid body is judged by the body's object, so the tag is needed there
  // and not on each child collider.
  const physics::Rigidbody* body = other.AttachedRigidbody();
  const engine::GameObject& toucher = body != nullptr ? body->Owner() : other.Owner();
  if (taken || !toucher.CompareTag(playerTag)) {
    return;
  }
  // Set before the hand-over, so another collider of the same soldier cannot hand the gun over
  // twice.
  taken = true;
  engine::Ref<engine::GameObject> handed = gun ? gun : engine::Ref<engine::GameObject>(&Owner());
  GameManager::Instance.Require().TakeGunsOf1stLevel(handed);
  Owner().SetActive(false);
}

} // namespace game
