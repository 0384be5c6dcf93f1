/*
 * Works out the television look once a frame: Advance limits the authored values to their ranges,
 * moves the rolling band on by real time and draws grain seed and flicker from separate noise
 * channels.
 */
#include "platform/fx/TvNoiseEffect.h"

#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>

namespace fx {
namespace {
enum Channel : std::uint32_t { kGrainSeed = 1, kFlicker = 2 };

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void TvNoiseEffect::Describe(engine::TypeDescription<TvNoiseEffect>& d) {
  d.Base<ScreenFilter>();
  d.Field("grain", &TvNoiseEffect::grain);
  d.Field("scanLines", &TvNoiseEffect::scanLines);
  d.Field("scanLineCount", &TvNoiseEffect::scanLineCount);
  d.Field("rollSpeed", &TvNoiseEffect::rollSpeed);
  d.Field("flicker", &TvNoiseEffect::flicker);
}
REGISTER_COMPONENT(TvNoiseEffect);

void TvNoiseEffect::Advance(double realDelta) {
  look.grain = Unit(grain);
  look.grainSeed = NoiseBits(kGrainSeed);
  look.scanLines = Unit(scanLines);
  look.scanLineCount = std::max(scanLineCount, 0);
  rollPhase = std::fmod(rollPhase + realDelta * static_cast<double>(rollSpeed), 1.0);
  // fmod keeps the sign, so a negative roll speed can leave -0.25, which wraps to 0.75.
  if (rollPhase < 0.0) {
    rollPhase += 1.0;
  }
  look.rollPosition = static_cast<float>(rollPhase);
  // Flicker 0.2 with noise 0.5 gives brightness 0.9.
  look.brightness = 1.0f - Unit(flicker) * Noise(kFlicker);
}

} // namespace fx
