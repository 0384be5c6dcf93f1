#pragma once

namespace kit {

// The rhythm of an enemy's fire: a burst that lasts a shooting time drawn uniformly
// from its range, then a wait drawn from its range, then the next burst, and so on.
// Draws come from the game's random source, so a seeded run repeats.
class AiBurstCycle {
public:
  struct Ranges {
    float minShootingTime = 0.0f;
    float maxShootingTime = 0.0f;
    float minShootingWait = 0.0f;
    float maxShootingWait = 0.0f;
  };
  enum class Phase { Ready, Burst, Wait };

  // Moves the rhythm on by `dt` seconds; true while a burst lasts. The first call after
  // a Reset starts a burst without counting `dt`. Time left over at the end of a burst
  // or a wait carries into the next one, so the rhythm does not drift with the frames.
  bool Advance(double dt, const Ranges& ranges);
  // Forgets the rhythm: the next Advance starts a fresh burst.
  void Reset();
  // Starts a pause drawn from its range in place of whatever was under way; the burst
  // follows it.
  void Wait(const Ranges& ranges);

  Phase CurrentPhase() const { return phase; }
  // Seconds left in the present burst or wait.
  double TimeLeft() const { return left; }

private:
  void Begin(Phase next, const Ranges& ranges);

  Phase phase = Phase::Ready;
  double left = 0.0;
};

} // namespace kit
