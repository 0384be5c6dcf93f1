#pragma once

namespace engine {

// What the game may ask of the machine it runs on. System memory is what the program
// found when it made the engine (EngineOptions::systemMemoryMB: the desktop layer asks
// the system); a headless run has no graphics card, so graphics memory is a setting
// (`--graphics-memory`). Both can be set from the command line and in tests.
class SystemInfo {
public:
  struct State {
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 2048;
    bool supportsImageEffects = true;
  };

  // Sizes in MB.
  static int SystemMemorySize();
  static int GraphicsMemorySize();
  static void SetSystemMemorySize(int mb);
  static void SetGraphicsMemorySize(int mb);
  // Whether the screen filters (glitch, television noise) can run here.
  static bool SupportsImageEffects();
  static void SetSupportsImageEffects(bool supported);
};

} // namespace engine
