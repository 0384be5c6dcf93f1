#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/physics/ContactHandler.h"

namespace engine {
class GameObject;
}

namespace game {

// On the soldier: walking into a gun crate (a trigger area or a solid body tagged
// "GunCrates") opens it, by switching on the animator of the crate's parent. Only the
// first touch counts; staying against it or walking away does nothing.
class PlayerColliders : public engine::Component, public physics::ContactHandler {
public:
  static void Describe(engine::TypeDescription<PlayerColliders>& d);

  void OnTriggerEnter(physics::Collider& other) override;
  void OnCollisionEnter(const physics::Collision& collision) override;

private:
  static void OpenIfGunCrate(const engine::GameObject& touched);
};

} // namespace game
