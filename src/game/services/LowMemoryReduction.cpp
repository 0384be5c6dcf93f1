/*
 * Lowers texture, light and screen settings according to which of two memory bands the device's
 * reported megabytes fall in.
 */
#include "game/services/LowMemoryReduction.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/engine/render/Camera.h"

namespace game {
namespace {

constexpr int kSmallMemoryMB = 1200;
constexpr int kMiddleMemoryMB = 2048;
constexpr int kEighthTextures = 3;
constexpr int kQuarterTextures = 2;
constexpr int kSmallWidth = 854;
constexpr int kSmallHeight = 480;
constexpr float kSmallAspect = 1.7777778f;

} // namespace

void LowMemoryReduction::Apply(engine::GameObject& controller) {
  const int memory = engine::SystemInfo::SystemMemorySize();
  // The upper limit is inclusive: 2048 still gets the middle reduction, while 2049 returns here.
  if (memory <= 0 || memory > kMiddleMemoryMB) {
    return;
  }
  if (memory < kSmallMemoryMB) {
    engine::QualitySettings::SetTextureLimit(kEighthTextures);
    engine::QualitySettings::SetPixelLightCount(0);
    engine::DisplaySettings::SetResolution(kSmallWidth, kSmallHeight, true);
    // Without a camera under the controller, the other reductions still apply.
    if (auto* camera = controller.GetComponentInChildren<engine::Camera>()) {
      camera->SetAspect(kSmallAspect);
    }
    // Returning here keeps the quarter-size limit below from replacing the eighth-size one just
    // set.
    return;
  }
  engine::QualitySettings::SetTextureLimit(kQuarterTextures);
  engine::QualitySettings::SetPixelLightCount(0);
}

} // namespace game
