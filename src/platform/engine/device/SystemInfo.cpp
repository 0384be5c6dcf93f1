/*
 * Gets and sets three facts about the machine, held in the systemInfo of whichever device is
 * current at the call; nothing is measured here. A negative memory size is stored as 0, so readers
 * need not expect one from these setters.
 */
#include "platform/engine/device/SystemInfo.h"

#include "platform/engine/device/Device.h"

#include <algorithm>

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

} // namespace engine
