/*
 * Applies the engine's swap interval and target frame rate: OnRender reads both, and Wait then
 * sleeps until the frame is due.
 */
#include "platform/desktop/FramePacer.h"

#include "platform/desktop/Window.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/QualitySettings.h"

#include <thread>

namespace desktop {

FramePacer::FramePacer(Window& window) : window(window) {}

void FramePacer::OnRender() {
  const int wanted = engine::QualitySettings::VSyncCount();
  if (wanted != interval) {
    interval = window.SetSwapInterval(wanted);
  }
  framesPerSecond = engine::Application::TargetFrameRate();
}

void FramePacer::Wait() {
  if (framesPerSecond < 1) {
    // Forgetting the due time makes a rate set later start a fresh count.
    due = {};
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  const auto now = Clock::now();
  // A frame that came late starts the count again rather than hurrying the next ones.
  if (due == Clock::time_point{} || now > due + period) {
    due = now + period;
    return;
  }
  std::this_thread::sleep_until(due);
  // Stepping from the due time, not from now, keeps small oversleeps from adding up.
  due += period;
}

} // namespace desktop
