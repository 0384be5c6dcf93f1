#pragma once

namespace engine {

// The size of the screen the current engine's game draws on, in pixels (its
// EngineContext). Headless runs have a fixed 1280 x 720 screen; the window sets its own
// size.
class Screen {
public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

} // namespace engine
