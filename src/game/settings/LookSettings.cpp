/*
 * Turns stored button indices into renderer and application settings. FramesPerSecond translates
 * the frame-rate index and ApplyStored acts on it, then treats shadows and bloom alike. It only
 * reads the preferences, so it can be run again after they change.
 */
#include "game/settings/LookSettings.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"

#include <array>

namespace game {
namespace {

// Index 0 follows the screen.
constexpr std::array<int, 3> kFrameRates = {0, 30, 60};
// The stored values are button positions, not flags, so 0 means on here and below.
constexpr int kShadowsOn = 0;
constexpr int kShadowsOff = 1;
constexpr int kBloomOn = 0;
constexpr int kBloomOff = 1;

} // namespace

int LookSettings::FramesPerSecond(int preset) {
  if (preset < 0 || preset >= static_cast<int>(kFrameRates.size())) {
    return -1;
  }
  return kFrameRates[static_cast<std::size_t>(preset)];
}

void LookSettings::ApplyStored(const engine::PrefStore& prefs) {
  const int fps = FramesPerSecond(GetInt(prefs, keys::FPSPreset));
  // An unknown index comes back as -1 and falls through both branches: preset 2 sets 60, while
  // preset 3 changes nothing.
  if (fps == 0) {
    engine::Application::SetTargetFrameRate(engine::DisplaySettings::CurrentResolution().refreshRate);
  } else if (fps > 0) {
    engine::Application::SetTargetFrameRate(fps);
  }
  const int shadows = GetInt(prefs, keys::Shadows);
  if (shadows == kShadowsOn || shadows == kShadowsOff) {
    engine::QualitySettings::SetShadows(shadows == kShadowsOn);
  }
  const int bloom = GetInt(prefs, keys::Bloom);
  if (bloom == kBloomOn || bloom == kBloomOff) {
    engine::QualitySettings::SetBloom(bloom == kBloomOn);
  }
}

} // namespace game
