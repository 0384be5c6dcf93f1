#pragma once

#include "platform/engine/device/ProgramLauncher.h"

#include <memory>
#include <string_view>

namespace engine {

// The application as the system sees it: its frame rate, the browser, quitting.
class Application {
public:
  struct State {
    int targetFrameRate = -1;
    bool quitRequested = false;
    // Headless runs and tests record browser requests; the window starts the browser.
    std::shared_ptr<ProgramLauncher> launcher;
  };

  // Frames a second the window aims at; -1 (or any value below 1): the platform's own
  // pace (vsync, or as fast as it can).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Opens a web page in the system browser: `xdg-open` started with the address as its
  // one argument, no shell. Only http and https addresses go (BrowserUrl); anything
  // else is refused and logged. False when refused or not started.
  static bool OpenURL(std::string_view url);
  static void SetLauncher(std::shared_ptr<ProgramLauncher> launcher);
  static ProgramLauncher& Launcher();

  // Asks to end the game: the headless run ends after this frame, the window closes.
  static void Quit();
  static bool QuitRequested();
};

} // namespace engine
