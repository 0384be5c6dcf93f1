/*
 * Turns the 64-bit output of one Mersenne Twister into bounded integers and floats, and carries
 * its state to and from text. The ranged forms and Value advance the same generator, so adding or
 * dropping a draw shifts the results that follow it.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

#include <sstream>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // Widened before subtracting, because the distance from INT_MIN to INT_MAX does not fit in an
  // int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  // For span 10, UINT64_MAX % 10 is 5, so limit is a multiple of 10 and the top few draws are
  // thrown again.
  do {
    draw = generator();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 24 random bits: every float step of [0, 1] with both ends reachable.
  return static_cast<float>(generator() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::string Random::State() const {
  std::ostringstream out;
  out << generator;
  return out.str();
}

bool Random::SetState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 read;
  in >> read;
  // Anything but white space after the state is refused too, and generator stays untouched until
  // the whole text has parsed.
  if (in.fail() || !(in >> std::ws).eof()) {
    return false;
  }
  generator = read;
  return true;
}

Random& Random::Game() {
  return Engine::Current().random;
}

} // namespace engine
