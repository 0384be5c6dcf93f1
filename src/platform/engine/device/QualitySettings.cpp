/*
 * Reads and writes the graphics quality kept in the current device; what this code itself stores
 * is two constant tables. Getters and setters go through Quality() to one shared State: the
 * setters of numbers bring a value into range before storing it, and the getters return it
 * unchanged. Choosing a level copies a row of the preset table into that state through Apply,
 * which touches no device and so can also work out a level's state without selecting it.
 */
#include "platform/engine/device/QualitySettings.h"

#include "platform/engine/device/Device.h"

#include <algorithm>

namespace engine {
namespace {
// Returns a reference, so the setters below write straight into the device. It is looked up again
// at each call instead of being kept, and so follows a change of the current device.
QualitySettings::State& Quality() {
  return Device::Current().quality;
}
} // namespace

const std::vector<QualitySettings::Level>& QualitySettings::Levels() {
  using A = AnisotropicFiltering;
  static const std::vector<Level> levels = {
      {"Very Low", 0, 1, 0, A::Disable, false, 0, 0, 70.0f},
      {"Low", 0, 0, 0, A::Disable, false, 0, 0, 100.0f},
      {"Medium", 0, 0, 1, A::Enable, true, 1, 512, 140.0f},
      {"High", 2, 0, 2, A::Enable, true, 1, 1024, 200.0f},
      {"Very High", 4, 0, 3, A::ForceEnable, true, 1, 2048, 300.0f},
      {"Ultra", 8, 0, 4, A::ForceEnable, true, 1, 2048, 450.0f},
  };
  return levels;
}

const std::vector<std::string>& QualitySettings::Names() {
  // Built once, on the first call, from the level table, so that a name's index is its level
  // number.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Level& level : Levels()) {
      n.push_back(level.name);
    }
    return n;
  }();
  return names;
}

QualitySettings::State QualitySettings::Apply(State from, int level, bool applyExpensiveChanges) {
  // Level 9 becomes 5 and -1 becomes 0, which keeps the index inside the table; the table must
  // therefore have kLevelCount rows.
  const int chosen = std::clamp(level, 0, kLevelCount - 1);
  const Level& preset = Levels()[static_cast<std::size_t>(chosen)];
  State s = from;
  s.level = chosen;
  // Without the expensive changes, going from Ultra to Low keeps 8 samples while the other preset
  // values become Low's.
  if (applyExpensiveChanges) {
    s.antiAliasing = preset.antiAliasing;
  }
  s.textureLimit = preset.textureLimit;
  s.pixelLightCount = preset.pixelLightCount;
  s.anisotropicFiltering = preset.anisotropicFiltering;
  s.shadows = preset.shadows;
  s.vSyncCount = preset.vSyncCount;
  s.shadowResolution = preset.shadowResolution;
  s.drawDistance = preset.drawDistance;
  return s;
}

int QualitySettings::GetQualityLevel() {
  return Quality().level;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  Quality() = Apply(Quality(), level, applyExpensiveChanges);
}

int QualitySettings::AntiAliasing() {
  return Quality().antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
  // Rounds down: 6 gives 4, and 1 or a negative number gives 0.
  Quality().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

int QualitySettings::TextureLimit() {
  return Quality().textureLimit;
}

void QualitySettings::SetTextureLimit(int limit) {
  Quality().textureLimit = std::clamp(limit, 0, 3);
}

int QualitySettings::PixelLightCount() {
  return Quality().pixelLightCount;
}

void QualitySettings::SetPixelLightCount(int count) {
  Quality().pixelLightCount = std::max(0, count);
}

AnisotropicFiltering QualitySettings::GetAnisotropicFiltering() {
  return Quality().anisotropicFiltering;
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) {
  Quality().anisotropicFiltering = mode;
}

bool QualitySettings::Shadows() {
  return Quality().shadows;
}

void QualitySettings::SetShadows(bool on) {
  Quality().shadows = on;
}

int QualitySettings::ShadowResolution() {
  return Quality().shadowResolution;
}

void QualitySettings::SetShadowResolution(int texels) {
  // Rounds down as well: 1500 gives 1024 and 511 gives 0.
  Quality().shadowResolution = texels >= 2048 ? 2048 : texels >= 1024 ? 1024 : texels >= 512 ? 512 : 0;
}

int QualitySettings::VSyncCount() {
  return Quality().vSyncCount;
}

void QualitySettings::SetVSyncCount(int count) {
  Quality().vSyncCount = std::clamp(count, 0, 4);
}

float QualitySettings::DrawDistance() {
  return Quality().drawDistance;
}

void QualitySettings::SetDrawDistance(float metres) {
  // With 1 as the first argument a NaN also ends as 1, because the comparison with it is false.
  Quality().drawDistance = std::max(1.0f, metres);
}

bool QualitySettings::Bloom() {
  return Quality().bloom;
}

void QualitySettings::SetBloom(bool on) {
  Quality().bloom = on;
}

int QualitySettings::Weather() {
  return Quality().weather;
}

void QualitySettings::SetWeather(int weather) {
  Quality().weather = weather == kRain || weather == kDust ? weather : kClear;
}

} // namespace engine
