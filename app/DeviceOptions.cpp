/*
 * Reads the two memory-size flags from the command line and later hands the given sizes to the
 * engine's SystemInfo. A flag that was not given leaves its optional empty, and Apply then changes
 * nothing for it.
 */
#include "DeviceOptions.h"

#include "platform/engine/device/SystemInfo.h"

#include <charconv>

namespace app {
namespace {

bool ReadMegabytes(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up, so "512MB" is refused, as are 0, negative numbers and values
  // too large for an int.
  return ec == std::errc() && ptr == end && out > 0;
}

} // namespace

DeviceOptions::Flag DeviceOptions::ReadFlag(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
  const std::string& flag = args.at(i);
  std::optional<int>* slot = nullptr;
  if (flag == "--system-memory") {
    slot = &systemMemoryMB;
  } else if (flag == "--graphics-memory") {
    slot = &graphicsMemoryMB;
  } else {
    return Flag::NotMine;
  }
  int mb = 0;
  if (i + 1 >= args.size() || !ReadMegabytes(args[i + 1], mb)) {
    error = flag + " needs a size in MB, a whole number above 0";
    return Flag::Refused;
  }
  // The index moves on to the value only on success; after NotMine or Refused it still points at
  // the flag.
  ++i;
  *slot = mb;
  return Flag::Read;
}

std::string DeviceOptions::HelpText() {
  const std::string graphics = std::to_string(engine::SystemInfo::State{}.graphicsMemoryMB);
  return "  --system-memory MB  the machine's memory as the game sees it (default: what the\n"
         "                      machine has); the graphics quality follows it\n"
         "  --graphics-memory MB\n"
         "                      the graphics card's memory (default " +
         graphics + ")\n";
}

void DeviceOptions::Apply() const {
  if (systemMemoryMB) {
    engine::SystemInfo::SetSystemMemorySize(*systemMemoryMB);
  }
  if (graphicsMemoryMB) {
    engine::SystemInfo::SetGraphicsMemorySize(*graphicsMemoryMB);
  }
}

} // namespace app
