#include "game/settings/FirstRunDefaults.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"

namespace game {
namespace {

using engine::QualitySettings;

constexpr int kSoundOn = 1;
constexpr int kDefaultVolume = 50;
constexpr int kDefaultSwipe = 50;
// The anti-aliasing a device gets when its own default counts as on.
constexpr int kFirstRunSamples = 2;

// "Anti-Alias" holds a sample count on the first run and a button index later; 1 and 2 mean on.
bool AntiAliasOn(int stored) {
  return stored == 1 || stored == 2;
}

} // namespace

bool FirstRunDefaults::WriteIfFirstRun(engine::PrefStore& prefs) {
  if (GetInt(prefs, keys::FirstTime) != 0) {
    return false;
  }
  Write(prefs);
  return true;
}

void FirstRunDefaults::Write(engine::PrefStore& prefs) {
  SetInt(prefs, keys::QualityPreset, QualitySettings::GetQualityLevel());
  SetInt(prefs, keys::FPSPreset, 0);
  SetInt(prefs, keys::AntiAlias, QualitySettings::AntiAliasing());
  SetInt(prefs, keys::TextureQuality, QualitySettings::TextureLimit());
  SetInt(prefs, keys::Bloom, 0);
  SetInt(prefs, keys::Shadows, 0);
  SetInt(prefs, keys::Weather, 0);
  QualitySettings::SetAnisotropicFiltering(engine::AnisotropicFiltering::ForceEnable);
  SetInt(prefs, keys::FirstTime, 1);
  SetInt(prefs, keys::AutoShooting, 0);

  QualitySettings::SetQualityLevel(GetInt(prefs, keys::QualityPreset));
  // A device whose own default was 4 or 8 samples ends up without anti-aliasing.
  QualitySettings::SetAntiAliasing(AntiAliasOn(GetInt(prefs, keys::AntiAlias)) ? kFirstRunSamples : 0);
  engine::Application::SetTargetFrameRate(engine::DisplaySettings::CurrentResolution().refreshRate);
  if (QualitySettings::GetQualityLevel() == 0) {
    QualitySettings::SetTextureLimit(0);
  }

  for (const PrefKey& group : {keys::MasterSound, keys::UISound, keys::SFXSound, keys::MusicSound}) {
    SetInt(prefs, group, kSoundOn);
  }
  for (const PrefKey& volume : {keys::MasterVolume, keys::UIVolume, keys::SFXVolume, keys::MusicVolume}) {
    SetInt(prefs, volume, kDefaultVolume);
  }
  SetInt(prefs, keys::AimAssit, 0);
  SetInt(prefs, keys::QuickRun, 0);
  SetInt(prefs, keys::FixedJoy, 0);
  SetInt(prefs, keys::HideProne, 1);
  SetInt(prefs, keys::AimSwipe, kDefaultSwipe);
  SetInt(prefs, keys::CameraSwipe, kDefaultSwipe);
}

} // namespace game
