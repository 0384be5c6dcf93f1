#pragma once

namespace game {

// How the mission that just ended went, as the results screen reads it. The mission
// keeps its win flag for the engine's run and installs the reader of it here (the
// mission's side calls down into the results, never the other way); with no reader
// installed every mission counts as lost.
class MissionResult {
public:
  using WinReader = bool (*)();

  static void SetWinReader(WinReader reader);
  static bool Won();

private:
  static inline WinReader winReader = nullptr;
};

} // namespace game
