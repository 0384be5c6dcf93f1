/*
 * Registers the Device as an engine service and, when it is made, fills in the memory size from
 * the engine's options and the default quality level.
 */
#include "platform/engine/device/Device.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"

namespace engine {

REGISTER_ENGINE_SERVICE(Device, service_order::kInput);

Device::Device() {
  systemInfo.systemMemoryMB = Engine::Current().Options().systemMemoryMB; // the engine being made
  quality = QualitySettings::Apply(quality, QualitySettings::kDefaultLevel, true);
}

Device& Device::Current() {
  return Engine::Current().Service<Device>();
}

} // namespace engine
