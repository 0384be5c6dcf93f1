#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace engine {

// The wind of a scene, blowing along its object's forward axis. Grass and trees sway
// with it: a steady strength, a turbulence, and pulses of `windPulseMagnitude` that
// come `windPulseFrequency` times a second.
class WindZone : public Component {
public:
  static void Describe(TypeDescription<WindZone>& d);

  float windMain = 1.0f;
  float windTurbulence = 1.0f;
  float windPulseMagnitude = 0.5f;
  float windPulseFrequency = 0.01f;
};

} // namespace engine
