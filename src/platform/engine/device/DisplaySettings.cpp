/*
 * Joins two sources of state: the size lives in Screen, while refresh rate, full screen and
 * keep-awake live in the current Device.
 */
#include "platform/engine/device/DisplaySettings.h"

#include "platform/engine/Screen.h"
#include "platform/engine/device/Device.h"

namespace engine {

DisplaySettings::Resolution DisplaySettings::CurrentResolution() {
  return {Screen::Width(), Screen::Height(), Device::Current().display.refreshRate};
}

void DisplaySettings::SetResolution(int width, int height, bool fullScreen) {
  // A bad size drops the whole call, so the full-screen flag keeps its old value too.
  if (width <= 0 || height <= 0) {
    return;
  }
  Screen::SetSize(width, height);
  Device::Current().display.fullScreen = fullScreen;
}

bool DisplaySettings::FullScreen() {
  return Device::Current().display.fullScreen;
}

void DisplaySettings::SetRefreshRate(int hz) {
  // A rate of 0 or below leaves the last known one.
  if (hz > 0) {
    Device::Current().display.refreshRate = hz;
  }
}

bool DisplaySettings::KeepScreenAwake() {
  return Device::Current().display.keepScreenAwake;
}

void DisplaySettings::SetKeepScreenAwake(bool awake) {
  Device::Current().display.keepScreenAwake = awake;
}

} // namespace engine
