#pragma once

#include "platform/fx/ScreenFilter.h"

#include <cstdint>

namespace fx {

// A digital glitch over the whole picture: lines torn sideways, the picture jumping
// and shaking, its colours splitting apart. The death sequence and the base map's
// briefings show it.
class GlitchEffect : public ScreenFilter {
public:
  static void Describe(engine::TypeDescription<GlitchEffect>& d);

  // Authored strengths, each 0..1; `intensity` scales them all.
  float intensity = 1.0f;
  float scanLineJitter = 0.5f;
  float verticalJump = 0.1f;
  float horizontalShake = 0.1f;
  float colorDrift = 0.3f;

  // What the post pass draws this frame. Offsets are fractions of the screen size.
  struct Look {
    float lineShift = 0.0f;     // the widest sideways shift of a torn line
    float lineThreshold = 1.0f; // a line tears where its noise (0..1) is above this
    std::uint32_t lineSeed = 0; // seeds the per-line noise; changes every jitter step
    float jumpOffset = 0.0f;    // how far the picture has rolled up, 0..1, wrapping
    float shake = 0.0f;         // sideways shake of the whole picture, -1..1 x strength
    float colorSplit = 0.0f;    // sideways distance between the colour channels
  };
  const Look& CurrentLook() const { return look; }

protected:
  void Advance(double realDelta) override;

private:
  double jumpPhase = 0.0;
  double driftPhase = 0.0;
  Look look;
};

} // namespace fx
