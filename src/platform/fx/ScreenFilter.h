#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <cstdint>

namespace fx {

// A full-screen filter on a camera object. The component holds what the filter
// looks like this frame; the desktop window's post pass reads it after the frame and
// draws it while the filter is enabled and supported. The look moves on in real
// time, so it keeps moving in slow motion, at time scale 0 and while paused.
//
// When it starts, a filter the device cannot draw switches itself off. A filter that
// can draw calls OnFilterStarted on the next frame, whether or not it has been
// switched off in between; types built on a filter hook their own start-up there.
class ScreenFilter : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ScreenFilter>& d);

  // Authored.
  bool supported = true;    // this filter can be drawn here; cleared at start if the device cannot
  int seed = 0;             // the random look repeats for the same seed
  float jitterRate = 30.0f; // how many times a second the random parts change

  // Whether the current engine's device can draw screen filters at all (its
  // SystemInfo::SupportsImageEffects); the window clears it when its post pass cannot
  // run. Read by every filter, from its own engine, when it starts.
  static bool DeviceSupportsEffects();
  static void SetDeviceSupportsEffects(bool on);

  // Real seconds this filter has been running (enabled on an active object).
  double RunningTime() const { return runningTime; }
  // The step of the random parts: whole jitter periods of RunningTime.
  std::uint64_t JitterStep() const;
  // Drawn this frame: enabled on an active object, and supported.
  bool IsShowing() const { return IsActiveAndEnabled() && supported; }

protected:
  void OnStart() final;
  void OnUpdate() final;

  // One frame after the start of a filter that can be drawn.
  virtual void OnFilterStarted() {}
  // Moves the look on by `realDelta` real seconds.
  virtual void Advance(double realDelta) = 0;

  // A repeatable random number in [0, 1) for this filter's seed, the current jitter
  // step and a channel (one per random part of the look).
  float Noise(std::uint32_t channel) const;
  // The same, in [-1, 1).
  float SignedNoise(std::uint32_t channel) const;
  // The same as 32 random bits (seeds for the post pass's own noise).
  std::uint32_t NoiseBits(std::uint32_t channel) const;

private:
  engine::Routine StartedNextFrame();

  double runningTime = 0.0;
};

} // namespace fx
