#pragma once

namespace engine {

// The screen as a device: its resolution and refresh rate, full screen or not, and
// whether it may dim and sleep. The size itself is Screen's (what the game draws on);
// setting a resolution sets that size. A headless run has a 1280 x 720 screen at 60 Hz;
// the window reports its own.
class DisplaySettings {
public:
  struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0; // Hz
  };

  struct State {
    int refreshRate = 60;
    bool fullScreen = false;
    bool keepScreenAwake = false;
  };

  static Resolution CurrentResolution();
  // Sizes that are not positive are ignored.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool FullScreen();
  // The window, or a test, tells the refresh rate of the screen.
  static void SetRefreshRate(int hz);

  // While true the screen never dims or sleeps.
  static bool KeepScreenAwake();
  static void SetKeepScreenAwake(bool awake);
};

} // namespace engine
