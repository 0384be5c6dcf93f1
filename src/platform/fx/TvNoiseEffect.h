#pragma once

#include "platform/fx/ScreenFilter.h"

#include <cstdint>

namespace fx {

// An old television's picture: static grain, dark scan lines, a bright band rolling
// down the screen and a flickering brightness. The death sequence shows it.
class TvNoiseEffect : public ScreenFilter {
public:
  static void Describe(engine::TypeDescription<TvNoiseEffect>& d);

  // Authored.
  float grain = 0.5f;      // strength of the static, 0..1
  float scanLines = 0.5f;  // how dark the scan lines are, 0..1
  int scanLineCount = 240; // scan lines over the height of the screen
  float rollSpeed = 0.2f;  // screen heights a second the band rolls down
  float flicker = 0.2f;    // how much the brightness flickers, 0..1

  // What the post pass draws this frame.
  struct Look {
    float grain = 0.0f;
    std::uint32_t grainSeed = 0; // seeds the static; changes every jitter step
    float scanLines = 0.0f;
    int scanLineCount = 0;
    float rollPosition = 0.0f; // where the band is, 0 at the top to 1 at the bottom
    float brightness = 1.0f;   // multiplies the picture, 1 - flicker .. 1
  };
  const Look& CurrentLook() const { return look; }

protected:
  void Advance(double realDelta) override;

private:
  double rollPhase = 0.0;
  Look look;
};

} // namespace fx
