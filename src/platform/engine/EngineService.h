#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Registration.h"

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// A frame system that every engine has: input, UI events, tweens, audio. Each service
// type registers itself once (REGISTER_ENGINE_SERVICE in its .cpp) with an order; an
// engine makes one of each when it is created and runs them in that order within each
// stage. Game code reaches one with Engine::Current().Service<T>().
struct ServiceInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  int order = 0;
  std::function<std::unique_ptr<FrameSystem>()> create;
  std::string source; // where the service was registered, for messages
};

std::vector<ServiceInfo>& ServiceRegistry();

// Adds `info` to `registry`; a name or a type registered already is refused with
// DuplicateRegistration naming both places.
void AddService(std::vector<ServiceInfo>& registry, ServiceInfo info);

template <class T>
bool RegisterService(const char* name, int order, std::source_location where = std::source_location::current()) {
  return RegisterAtStartUp([&] {
    AddService(ServiceRegistry(), ServiceInfo{name, std::type_index(typeid(T)), order,
                                              [] { return std::unique_ptr<FrameSystem>(new T()); }, SourceText(where)});
  });
}

// Orders of the services that come with the engine; later ones run later in a stage.
namespace service_order {
constexpr int kInput = 0;    // raw devices and automation feed it
constexpr int kTouch = 10;   // virtual buttons and axes from the raw input
constexpr int kUi = 20;      // pointer events to the UI
constexpr int kPhysics = 30; // fixed steps
constexpr int kAnimation = 40;
constexpr int kTweens = 50;
constexpr int kAudio = 60;
constexpr int kVideo = 70;
constexpr int kRender = 100; // drawing last
} // namespace service_order

} // namespace engine

#define REGISTER_ENGINE_SERVICE(T, ORDER)                                                                              \
  [[maybe_unused]] static const bool registeredService_##T = ::engine::RegisterService<T>(#T, ORDER)
