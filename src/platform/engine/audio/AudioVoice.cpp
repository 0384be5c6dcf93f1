#include "platform/engine/audio/AudioVoice.h"

#include <cmath>

namespace engine {
namespace {

// Sums of frame durations carry rounding: a voice this close to its end has ended.
constexpr double kEndTolerance = 1e-9;

} // namespace

bool AudioVoice::Advance(double seconds, bool looping) {
  const double length = clip ? clip->Length() : 0.0;
  if (!(length > 0.0)) {
    return false; // nothing to hear, not even a wrap
  }
  time += seconds;
  if (time < length * (1.0 - kEndTolerance)) {
    return true;
  }
  if (!looping) {
    time = length;
    return false;
  }
  time = std::fmod(time, length);
  if (time >= length * (1.0 - kEndTolerance)) {
    time = 0.0;
  }
  return true;
}

} // namespace engine
