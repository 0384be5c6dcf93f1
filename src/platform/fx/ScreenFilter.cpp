/*
 * Runs the clock and the repeatable randomness that screen filters share. OnStart switches an
 * unsupported filter off or schedules OnFilterStarted for the next frame; OnUpdate then adds real
 * time and calls the derived type's Advance. Noise depends only on seed, channel and jitter step,
 * so it holds still within a step.
 */
#include "platform/fx/ScreenFilter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/SystemInfo.h"

#include <cmath>

namespace fx {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

} // namespace

void ScreenFilter::Describe(engine::TypeDescription<ScreenFilter>& d) {
  d.Field("supported", &ScreenFilter::supported);
  d.Field("seed", &ScreenFilter::seed);
  d.Field("jitterRate", &ScreenFilter::jitterRate);
}

bool ScreenFilter::DeviceSupportsEffects() {
  return engine::SystemInfo::SupportsImageEffects();
}

void ScreenFilter::SetDeviceSupportsEffects(bool on) {
  engine::SystemInfo::SetSupportsImageEffects(on);
}

std::uint64_t ScreenFilter::JitterStep() const {
  if (!(jitterRate > 0.0f)) {
    return 0;
  }
  // At rate 30, 0.05 seconds is 1.5 periods, so the step is 1.
  return static_cast<std::uint64_t>(std::floor(runningTime * static_cast<double>(jitterRate)));
}

void ScreenFilter::OnStart() {
  supported = supported && GetEngine().Service<engine::Device>().systemInfo.supportsImageEffects;
  if (!supported) {
    SetEnabled(false);
    return;
  }
  StartRoutine(StartedNextFrame());
}

engine::Routine ScreenFilter::StartedNextFrame() {
  co_await engine::NextFrame();
  OnFilterStarted();
}

void ScreenFilter::OnUpdate() {
  const double dt = engine::Time::RealDeltaTime();
  // Time moves first, so noise drawn inside Advance belongs to this frame's step.
  runningTime += dt;
  Advance(dt);
}

std::uint32_t ScreenFilter::NoiseBits(std::uint32_t channel) const {
  // Seed and channel fill separate halves, so different pairs never share a key.
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 32 | channel;
  return static_cast<std::uint32_t>(Mix(Mix(key) ^ JitterStep()) >> 32);
}

float ScreenFilter::Noise(std::uint32_t channel) const {
  // A float holds 24 bits exactly; keeping more could round the result up to 1.
  return static_cast<float>(NoiseBits(channel) >> 8) / static_cast<float>(1u << 24);
}

float ScreenFilter::SignedNoise(std::uint32_t channel) const {
  return Noise(channel) * 2.0f - 1.0f;
}

} // namespace fx
