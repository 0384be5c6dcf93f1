#pragma once

#include <optional>
#include <string_view>

namespace engine {

// What the game may ask of the machine it runs on. System memory is read from the
// machine at start-up; a headless run has no graphics card, so graphics memory is a
// setting (`--graphics-memory`). Both can be set from the command line and in tests.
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

  // The machine's memory in MB: MemTotal of /proc/meminfo, else what the system
  // reports in pages.
  static int ReadMachineMemory();
  // The MemTotal line of a /proc/meminfo text, in MB (kB / 1024, rounded down).
  static std::optional<int> ParseMemInfo(std::string_view text);
};

} // namespace engine
