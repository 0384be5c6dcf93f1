/*
 * Keeps the process-wide list of engine services and refuses an entry whose name or type is
 * already taken.
 */
#include "platform/engine/EngineService.h"

namespace engine {

// Built on the first call, so registrations made during static initialisation find it ready.
std::vector<ServiceInfo>& ServiceRegistry() {
  static std::vector<ServiceInfo> services;
  return services;
}

void AddService(std::vector<ServiceInfo>& registry, ServiceInfo info) {
  for (const ServiceInfo& taken : registry) {
    if (taken.name == info.name || taken.type == info.type) {
      RefuseDuplicate("engine service", info.name, taken.source, info.source);
    }
  }
  registry.push_back(std::move(info));
}

} // namespace engine
