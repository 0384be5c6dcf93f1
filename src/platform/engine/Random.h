#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The game's one random source. Seeded once (`--seed`), so a headless run repeats
// exactly; every "uniformly at random" choice of the game draws from it.
class Random {
public:
  explicit Random(std::uint64_t seed = 0) : generator(seed) {}
  void Seed(std::uint64_t seed) { generator.seed(seed); }

  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A number in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // A number in [0, 1].
  float Value();

  // The generator's whole state as text, and back (a recording of a run starts from it);
  // SetState is false, changing nothing, for text that is not such a state.
  std::string State() const;
  bool SetState(const std::string& state);

  // The running game's source.
  static Random& Game();

private:
  std::mt19937_64 generator;
};

} // namespace engine
