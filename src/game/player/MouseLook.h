#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// A simple look driven by the look pad: drags across turn the object about the vertical
// axis, drags up and down tilt it about its own horizontal axis, the tilt held between
// `minimumY` and `maximumY` degrees (positive looks up).
class MouseLook : public engine::Component {
public:
  static void Describe(engine::TypeDescription<MouseLook>& d);

  bool turnHorizontally = true;
  bool turnVertically = true;
  float sensitivityX = 1.0f;
  float sensitivityY = 1.0f;
  float minimumY = -60.0f;
  float maximumY = 60.0f;

  // The tilt so far, in degrees up.
  float VerticalAngle() const { return verticalAngle; }

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  float verticalAngle = 0.0f;
};

} // namespace game
