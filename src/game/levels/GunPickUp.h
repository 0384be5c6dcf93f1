#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ContactHandler.h"

#include <string>

namespace game {

// A gun lying in the level for the soldier to take (the guns of the first base). The
// first touch of the soldier (a body tagged `playerTag`) hands `gun` to the mission,
// whose object name is the gun's name, and takes the pick-up out of the level.
class GunPickUp : public engine::Component, public physics::ContactHandler {
public:
  static void Describe(engine::TypeDescription<GunPickUp>& d);

  // Authored. An empty gun hands over this object.
  engine::Ref<engine::GameObject> gun;
  std::string playerTag = "Player";

  void OnTriggerEnter(physics::Collider& other) override;

private:
  bool taken = false;
};

} // namespace game
