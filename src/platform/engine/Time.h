#pragma once

#include <cstdint>

namespace engine {

// The frame clock of a running game. Each frame has a real duration and a game
// duration (real duration x time scale); game time is the sum of game durations.
struct Clock {
  std::uint64_t frame = 0;
  double realDelta = 0.0;
  double gameDelta = 0.0;
  double scale = 1.0;
  double gameTime = 0.0;
  double realTime = 0.0;
  double fixedDelta = 0.02;
  double fixedAccumulator = 0.0;
  int maxFixedStepsPerFrame = 8;
  bool inFixedStep = false;

  // Starts frame number frame + 1 with the given real duration.
  void BeginFrame(double realDuration);
};

// The running game's clock, for game code.
class Time {
public:
  // Game duration of the current frame (the fixed step inside fixed-step hooks).
  static double DeltaTime();
  static double RealDeltaTime();
  static double FixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static double Scale();
  // Any value from 0 up; pausing uses 1e-10. Takes effect from the next frame.
  static void SetScale(double scale);
  // Game seconds since the game started.
  static double GameTime();
  // Real seconds since the game started.
  static double RealTime();
  static std::uint64_t FrameCount();
};

} // namespace engine
