#pragma once

namespace engine {
class PrefStore;
} // namespace engine

namespace game {

// The stored look choices of the settings screen that the renderer can honour in play:
// the frame rate ("FPSPreset"), the shadows ("Shadows") and the bloom ("Bloom"). The
// buttons store an index:
//   "FPSPreset" 0 AUTO (the screen's refresh rate), 1 30 frames a second, 2 60;
//   "Shadows"   0 ON (as the quality level draws them), 1 OFF;
//   "Bloom"     0 ON, 1 OFF.
// Any other stored index leaves that setting as it is. "Weather" ON would show a base's
// own weather, and no base has one yet, so it is stored and shown only.
class LookSettings {
public:
  // Frames a second for a frame-rate button; 0 for AUTO, -1 for an unknown index.
  static int FramesPerSecond(int preset);
  // Applies the stored choices to the renderer and the application.
  static void ApplyStored(const engine::PrefStore& prefs);
};

} // namespace game
