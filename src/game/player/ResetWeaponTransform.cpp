/*
 * Resets the mount every frame, so anything else that moves it is overruled at the next update.
 */
#include "game/player/ResetWeaponTransform.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void ResetWeaponTransform::Describe(engine::TypeDescription<ResetWeaponTransform>&) {}
REGISTER_COMPONENT(ResetWeaponTransform);

void ResetWeaponTransform::OnUpdate() {
  engine::Transform& mount = GetTransform();
  mount.SetLocalPosition(glm::vec3(0.0f));
  // glm::quat takes w first, so this is the identity rotation.
  mount.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace game
