#include "platform/fx/GlitchEffect.h"

#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fx {
namespace {
enum Channel : std::uint32_t { kLineSeed = 1, kShake = 2 };

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void GlitchEffect::Describe(engine::TypeDescription<GlitchEffect>& d) {
  d.Base<ScreenFilter>();
  d.Field("intensity", &GlitchEffect::intensity);
  d.Field("scanLineJitter", &GlitchEffect::scanLineJitter);
  d.Field("verticalJump", &GlitchEffect::verticalJump);
  d.Field("horizontalShake", &GlitchEffect::horizontalShake);
  d.Field("colorDrift", &GlitchEffect::colorDrift);
}
REGISTER_COMPONENT(GlitchEffect);

void GlitchEffect::Advance(double realDelta) {
  const float strength = Unit(intensity);
  const float jitter = Unit(scanLineJitter) * strength;
  const float jump = Unit(verticalJump) * strength;
  const float drift = Unit(colorDrift) * strength;

  // Stronger jitter tears more lines, and further.
  look.lineShift = jitter > 0.0f ? 0.002f + std::pow(jitter, 3.0f) * 0.05f : 0.0f;
  look.lineThreshold = Unit(1.0f - jitter * 1.2f);
  look.lineSeed = NoiseBits(kLineSeed);

  // The picture rolls faster the stronger the jump; the roll wraps at one screen.
  jumpPhase = std::fmod(jumpPhase + realDelta * jump * 11.3, 1.0);
  look.jumpOffset = static_cast<float>(jumpPhase);

  look.shake = SignedNoise(kShake) * Unit(horizontalShake) * strength * 0.2f;

  // The channels drift apart and back, quickly.
  driftPhase = std::fmod(driftPhase + realDelta * 606.11, 2.0 * std::numbers::pi);
  look.colorSplit = drift * 0.04f * static_cast<float>(std::sin(driftPhase));
}

} // namespace fx
