#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The device settings a run takes from its command line (the engine keeps only the
// values, in its device):
//   --system-memory MB     the memory the game believes the machine has
//   --graphics-memory MB   the memory of the graphics card (headless runs have none)
class DeviceOptions {
public:
  std::optional<int> systemMemoryMB;
  std::optional<int> graphicsMemoryMB;

  enum class Flag { NotMine, Read, Refused };
  // Reads the flag at args[i] (and its value, moving i on) if it is one of these;
  // Refused sets `error`.
  Flag ReadFlag(const std::vector<std::string>& args, std::size_t& i, std::string& error);
  // Lines for `--help`, in its layout.
  static std::string HelpText();
  // Gives the running engine's device these values.
  void Apply() const;
};

} // namespace app
