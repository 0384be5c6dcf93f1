#include "platform/engine/device/SystemInfo.h"

#include "platform/engine/device/Device.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace engine {

int SystemInfo::SystemMemorySize() {
  return Device::Current().systemInfo.systemMemoryMB;
}
int SystemInfo::GraphicsMemorySize() {
  return Device::Current().systemInfo.graphicsMemoryMB;
}
void SystemInfo::SetSystemMemorySize(int mb) {
  Device::Current().systemInfo.systemMemoryMB = std::max(0, mb);
}
void SystemInfo::SetGraphicsMemorySize(int mb) {
  Device::Current().systemInfo.graphicsMemoryMB = std::max(0, mb);
}
bool SystemInfo::SupportsImageEffects() {
  return Device::Current().systemInfo.supportsImageEffects;
}
void SystemInfo::SetSupportsImageEffects(bool supported) {
  Device::Current().systemInfo.supportsImageEffects = supported;
}

std::optional<int> SystemInfo::ParseMemInfo(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, 9) != "MemTotal:") {
      continue;
    }
    line.remove_prefix(9);
    const std::size_t digits = line.find_first_not_of(' ');
    if (digits == std::string_view::npos) {
      return std::nullopt;
    }
    line.remove_prefix(digits);
    long long kb = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
    if (ec != std::errc() || kb < 0) {
      return std::nullopt;
    }
    const std::string_view unit = std::string_view(ptr, line.data() + line.size() - ptr);
    if (unit.find("kB") == std::string_view::npos) {
      return std::nullopt;
    }
    return static_cast<int>(std::min<long long>(kb / 1024, INT_MAX));
  }
  return std::nullopt;
}

int SystemInfo::ReadMachineMemory() {
  std::ifstream file("/proc/meminfo");
  std::ostringstream text;
  text << file.rdbuf();
  if (const auto mb = ParseMemInfo(text.str())) {
    return *mb;
  }
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(pages) * pageSize / (1024 * 1024), INT_MAX));
  }
  return 0;
}

} // namespace engine
