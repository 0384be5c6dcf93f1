/*
 * Advances a clock by one frame at a time and gives game code static access to the clock of the
 * current engine.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

#include <cmath>

namespace engine {

void Clock::BeginFrame(double realDuration) {
  ++frame;
  realDelta = realDuration;
  // The scale is read once here, so a later change waits for the next frame: 0.016 s at scale 0.5
  // adds 0.008 s.
  gameDelta = realDuration * scale;
  gameTime += gameDelta;
  realTime += realDuration;
}

double Time::DeltaTime() {
  const Clock& c = Engine::Current().clock;
  return c.inFixedStep ? c.fixedDelta : c.gameDelta;
}

double Time::RealDeltaTime() {
  return Engine::Current().clock.realDelta;
}
double Time::FixedDeltaTime() {
  return Engine::Current().clock.fixedDelta;
}

void Time::SetFixedDeltaTime(double seconds) {
  // A zero, negative, infinite or NaN step is ignored and the old one stays.
  if (seconds > 0.0 && std::isfinite(seconds)) {
    Engine::Current().clock.fixedDelta = seconds;
  }
}

double Time::Scale() {
  return Engine::Current().clock.scale;
}

void Time::SetScale(double scale) {
  if (!std::isfinite(scale)) {
    return;
  }
  Engine::Current().clock.scale = scale < 0.0 ? 0.0 : scale;
}

double Time::GameTime() {
  return Engine::Current().clock.gameTime;
}
double Time::RealTime() {
  return Engine::Current().clock.realTime;
}
std::uint64_t Time::FrameCount() {
  return Engine::Current().clock.frame;
}

} // namespace engine
