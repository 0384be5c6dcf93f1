#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/device/SystemInfo.h"

namespace engine {

// The device the game runs on, one per engine: its memory, the renderer's quality,
// the screen and the application's requests. Game code uses the facades (SystemInfo,
// QualitySettings, DisplaySettings, Application); the window and the headless runner
// read and set the state here.
class Device final : public FrameSystem {
public:
  Device();
  static Device& Current();

  SystemInfo::State systemInfo;
  QualitySettings::State quality;
  DisplaySettings::State display;
  Application::State application;
};

} // namespace engine
