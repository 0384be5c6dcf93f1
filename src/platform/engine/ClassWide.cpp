#include "platform/engine/ClassWide.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"

#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// The class-wide values written while an engine runs; the scene's ones go when the
// active scene is replaced.
class ClassWideValues : public FrameSystem {
public:
  struct Entry {
    std::any value;
    KeptFor keptFor;
  };
  std::unordered_map<const void*, Entry> values;

  void OnSceneUnloaded() override {
    std::erase_if(values, [](const auto& entry) { return entry.second.keptFor == KeptFor::Scene; });
  }
};
REGISTER_ENGINE_SERVICE(ClassWideValues, service_order::kInput);

} // namespace

namespace detail {

bool EngineRunning() {
  return Engine::Exists();
}

// The running engine's values; none while its services are being taken down.
ClassWideValues* Values(Engine& engine) {
  return engine.FindService<ClassWideValues>();
}

std::any* ClassWideValue(const void* slot) {
  Engine* engine = Engine::Find();
  ClassWideValues* values = engine != nullptr ? Values(*engine) : nullptr;
  if (values == nullptr) {
    return nullptr;
  }
  const auto found = values->values.find(slot);
  return found != values->values.end() ? &found->second.value : nullptr;
}

bool SetClassWideValue(const void* slot, std::any value, KeptFor keptFor) {
  Engine* engine = Engine::Find();
  if (engine == nullptr) {
    return false;
  }
  if (ClassWideValues* values = Values(*engine)) {
    values->values[slot] = ClassWideValues::Entry{std::move(value), keptFor};
  }
  return true;
}

} // namespace detail
} // namespace engine
