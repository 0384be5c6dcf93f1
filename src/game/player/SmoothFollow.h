#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

// A follow camera: each physics step it swings round behind `target` and eases to
// `height` above it at `distance` behind, then looks at it. The turn eases by
// `rotationDamping` and the height by `heightDamping` (fractions per second).
class SmoothFollow : public engine::Component {
public:
  static void Describe(engine::TypeDescription<SmoothFollow>& d);

  engine::Ref<engine::GameObject> target;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  bool isCam = true; // set, never read

  // Pulls the camera in close and low.
  void PositionReverse();
  void isCamTrue();
  void isCamFalse();

protected:
  void OnStart() override;
  void OnFixedStep() override;
};

} // namespace game
