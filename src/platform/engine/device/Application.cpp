/*
 * Reads and writes the application state held by the current Device, so each engine has its own.
 * Requests are only flags here; whoever runs the game polls them.
 */
#include "platform/engine/device/Application.h"

#include "platform/engine/Log.h"
#include "platform/engine/device/BrowserUrl.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/RecordingUrlOpener.h"

#include <string>

namespace engine {

int Application::TargetFrameRate() {
  return Device::Current().application.targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  // 0 and -5 are both stored as -1, so readers meet a single value for the platform's pace.
  Device::Current().application.targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1;
}

bool Application::OpenURL(std::string_view url) {
  // The address is checked before any opener sees it, whichever opener is set.
  if (const std::string refusal = BrowserUrl::Refusal(url); !refusal.empty()) {
    Log::Warning("not opened in the browser: \"" + BrowserUrl::Printable(url) + "\": " + refusal);
    return false;
  }
  return GetUrlOpener().Open(std::string(url));
}

void Application::SetUrlOpener(std::shared_ptr<UrlOpener> opener) {
  Device::Current().application.urlOpener = std::move(opener);
}

UrlOpener& Application::GetUrlOpener() {
  auto& opener = Device::Current().application.urlOpener;
  // The recording opener is made on first need and stored, so later calls reach the same one until
  // SetUrlOpener replaces it.
  if (!opener) {
    opener = std::make_shared<RecordingUrlOpener>();
  }
  return *opener;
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

void Application::RequestRecordingSave() {
  Device::Current().application.recordingSaveRequested = true;
}

bool Application::TakeRecordingSaveRequest() {
  bool& asked = Device::Current().application.recordingSaveRequested;
  const bool was = asked;
  // Reading clears the flag, so several requests made before one read count as one.
  asked = false;
  return was;
}

} // namespace engine
