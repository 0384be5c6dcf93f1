#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// Turns its object about a target's position, around the world's vertical axis, by
// `speed` degrees a second of game time: the base map's orbiting camera, props that
// circle a point. Without a target it stays where it is.
class RotateAround : public engine::Component {
public:
  static void Describe(engine::TypeDescription<RotateAround>& d);

  engine::Ref<engine::GameObject> target;
  float speed = 0.0f;

protected:
  void OnUpdate() override;
};

} // namespace game
