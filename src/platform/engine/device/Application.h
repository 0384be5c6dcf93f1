#pragma once

#include "platform/engine/device/UrlOpener.h"

#include <memory>
#include <string_view>

namespace engine {

// The application as the system sees it: its frame rate, the browser, quitting.
class Application {
public:
  struct State {
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool recordingSaveRequested = false;
    // Headless runs and tests record browser requests; the window opens the browser.
    std::shared_ptr<UrlOpener> urlOpener;
  };

  // Frames a second the window aims at; -1 (or any value below 1): the platform's own
  // pace (vsync, or as fast as it can).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Opens a web page in the system browser, through the opener the program set (the
  // desktop layer's in the window). Only http and https addresses go (BrowserUrl);
  // anything else is refused and logged. False when refused or not handed over.
  static bool OpenURL(std::string_view url);
  static void SetUrlOpener(std::shared_ptr<UrlOpener> opener);
  // The opener set, else one that records the requests.
  static UrlOpener& GetUrlOpener();

  // Asks to end the game: the headless run ends after this frame, the window closes.
  static void Quit();
  static bool QuitRequested();

  // Asks the program to save the recording of the current scene (the pause menu's
  // SAVE REPLAY); the window does it after the frame, a headless run ignores it.
  static void RequestRecordingSave();
  // True once after each request.
  static bool TakeRecordingSaveRequest();
};

} // namespace engine
