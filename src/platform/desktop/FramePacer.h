#pragma once

#include "platform/engine/FrameSystem.h"

#include <chrono>

namespace desktop {

class Window;

// Holds the window to the pace the game asks for: the quality's vSync count becomes
// the window's swap interval (0: the picture is shown at once; 1: at every refresh of
// the screen; 2: at every second one), and the game's target frame rate
// (Application::SetTargetFrameRate) is kept by waiting before the picture is shown, so
// a rate below the screen's holds with vSync too (a rate above it leaves the pace to
// the screen). Runs with fixed frames (screenshots, scripts) do not add it: they run
// flat out.
class FramePacer : public engine::FrameSystem {
public:
  explicit FramePacer(Window& window);

  // Reads what the game asks for this frame (the engine is current while drawing).
  void OnRender() override;
  // Before the picture is shown: waits until the frame's turn has come.
  void Wait();

  int SwapInterval() const { return interval; }
  int FrameRate() const { return framesPerSecond; }

private:
  using Clock = std::chrono::steady_clock;
  Window& window;
  int interval = -1; // as set on the window; -1 before the first frame
  int framesPerSecond = -1;
  Clock::time_point due{};
};

} // namespace desktop
