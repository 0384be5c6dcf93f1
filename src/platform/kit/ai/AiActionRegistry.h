#pragma once

#include "platform/engine/Describe.h"
#include "platform/engine/Registration.h"
#include "platform/kit/ai/AiAction.h"

#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The AI actions known by name. The game registers its own at start-up, beside the
// class:
//   class PlaySFXs : public kit::AiAction { void Run(kit::ShooterAI& ai) override; };
//   REGISTER_AI_ACTION(PlaySFXs);
// Scene data names them; a name nobody registered is refused when the scene loads.
class AiActionRegistry {
public:
  using Factory = std::function<std::unique_ptr<AiAction>()>;

  // Registers `factory` under `name`, written at `where`; a name registered twice is
  // refused with engine::DuplicateRegistration naming both places.
  static void Register(std::string name, Factory factory, std::source_location where = std::source_location::current());
  // The REGISTER_AI_ACTION line: a refused name stops the program as it starts.
  template <class T>
  static bool Register(const char* name, std::source_location where = std::source_location::current()) {
    return engine::RegisterAtStartUp([&] {
      Register(
          name, [] { return std::unique_ptr<AiAction>(std::make_unique<T>()); }, where);
    });
  }
  static bool Has(std::string_view name);
  // A new instance of the named action, or nullptr when no such name is registered.
  static std::unique_ptr<AiAction> Create(std::string_view name);
  static std::vector<std::string> Names();

private:
  struct Entry {
    Factory factory;
    std::string source;
  };
  static std::map<std::string, Entry, std::less<>>& Table();
};

} // namespace kit

// Scene data names an action by its registered name.
template <> struct engine::FieldCodec<std::unique_ptr<kit::AiAction>> {
  static void Read(const Json& value, std::unique_ptr<kit::AiAction>& out, LoadContext& context);
};

#define REGISTER_AI_ACTION(T)                                                                                          \
  [[maybe_unused]] static const bool registeredAiAction_##T = ::kit::AiActionRegistry::Register<T>(#T)
