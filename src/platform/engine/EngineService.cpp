#include "platform/engine/EngineService.h"

namespace engine {

std::vector<ServiceInfo>& ServiceRegistry() {
  static std::vector<ServiceInfo> services;
  return services;
}

} // namespace engine
