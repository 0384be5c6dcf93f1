#pragma once

namespace engine {
class PrefStore;
} // namespace engine

namespace game {

// The settings every installation starts with: the renderer's own graphics choices,
// every sound group on at half volume, the basic toggles and both look sensitivities
// at 50. They are written once, while "1stTime" reads 0, and the graphics part is
// applied to the renderer of the running launch.
class FirstRunDefaults {
public:
  // Writes and applies the defaults when "1stTime" reads 0; true when it did.
  static bool WriteIfFirstRun(engine::PrefStore& prefs);
  // Writes and applies them whatever "1stTime" holds (and sets it to 1).
  static void Write(engine::PrefStore& prefs);
};

} // namespace game
