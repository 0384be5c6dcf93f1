#include "platform/engine/device/Application.h"

#include "platform/engine/Log.h"
#include "platform/engine/device/BrowserUrl.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/RecordingLauncher.h"

#include <string>

namespace engine {

int Application::TargetFrameRate() {
  return Device::Current().application.targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  Device::Current().application.targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1;
}

bool Application::OpenURL(std::string_view url) {
  if (const std::string refusal = BrowserUrl::Refusal(url); !refusal.empty()) {
    Log::Warning("not opened in the browser: \"" + BrowserUrl::Printable(url) + "\": " + refusal);
    return false;
  }
  return Launcher().Launch({"xdg-open", std::string(url)});
}

void Application::SetLauncher(std::shared_ptr<ProgramLauncher> launcher) {
  Device::Current().application.launcher = std::move(launcher);
}

ProgramLauncher& Application::Launcher() {
  auto& launcher = Device::Current().application.launcher;
  if (!launcher) {
    launcher = std::make_shared<RecordingLauncher>();
  }
  return *launcher;
}

void Application::Quit() {
  if (!Device::Current().application.quitRequested) {
    Log::Info("the game asked to quit");
  }
  Device::Current().application.quitRequested = true;
}

bool Application::QuitRequested() {
  return Device::Current().application.quitRequested;
}

} // namespace engine
