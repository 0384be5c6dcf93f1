#pragma once

#include <cstdint>

namespace engine {
class Engine;
class FrameProfile;
class GameObject;
class Text;
} // namespace engine

namespace app {

// The window's frame-time overlay (F3): a small panel at the top left, over every other
// canvas, with the time between frames, the engine's own time and the parts of it
// (scripts, kit, physics, navigation, animation, rendering, other), averaged over the
// last half second. It is made the first time it is shown and kept across scenes.
class FrameOverlay {
public:
  FrameOverlay(engine::Engine& engine, engine::FrameProfile& profile) : engine(engine), profile(profile) {}

  void Toggle();
  bool Shown() const { return shown; }
  // After each frame: `frameSeconds` is the real time since the last one.
  void Update(double frameSeconds);

private:
  void Make();

  engine::Engine& engine;
  engine::FrameProfile& profile;
  engine::GameObject* root = nullptr;
  engine::Text* text = nullptr;
  bool shown = false;
  // Sums over the frames since the text was last written.
  double frameSum = 0.0;
  double engineSum = 0.0;
  double partSums[7] = {};
  int frames = 0;
};

} // namespace app
