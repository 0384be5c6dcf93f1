/*
 * Draws random lengths for alternating bursts and waits and counts them down frame by frame.
 */
#include "platform/kit/ai/AiBurstCycle.h"

#include "platform/engine/Random.h"

namespace kit {

void AiBurstCycle::Begin(Phase next, const Ranges& ranges) {
  auto& random = engine::Random::Game();
  phase = next;
  // Adds rather than assigns, so an overrun shortens the next phase: with 0.02 s left, a frame of
  // 0.05 s and a wait drawn as 1.0, 0.97 s remain.
  left += next == Phase::Burst ? random.Range(ranges.minShootingTime, ranges.maxShootingTime)
                               : random.Range(ranges.minShootingWait, ranges.maxShootingWait);
}

bool AiBurstCycle::Advance(double dt, const Ranges& ranges) {
  if (phase == Phase::Ready) {
    left = 0.0;
    Begin(Phase::Burst, ranges);
    // False when the burst was drawn with zero length.
    return left > 0.0;
  }
  left -= dt;
  // At most one burst and one wait a frame: ranges of zero cannot spin it.
  for (int turns = 0; left <= 0.0 && turns < 2; ++turns) {
    Begin(phase == Phase::Burst ? Phase::Wait : Phase::Burst, ranges);
  }
  if (left <= 0.0) {
    left = 0.0;
  }
  return phase == Phase::Burst;
}

void AiBurstCycle::Wait(const Ranges& ranges) {
  left = 0.0;
  Begin(Phase::Wait, ranges);
}

void AiBurstCycle::Reset() {
  phase = Phase::Ready;
  left = 0.0;
}

} // namespace kit
