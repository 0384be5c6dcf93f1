/*
 * Keeps a table from action names to factories and turns a name in scene data into a new action.
 * Registration fills the table at start-up; reading a scene field then goes through Create, whose
 * null result becomes a load failure.
 */
#include "platform/kit/ai/AiActionRegistry.h"

#include "platform/engine/LoadContext.h"
#include "platform/engine/TypeDescription.h"

namespace kit {

std::map<std::string, AiActionRegistry::Entry, std::less<>>& AiActionRegistry::Table() {
  // Built on first use, so registrations run by static initialisers in other files find it ready
  // whatever their order. The transparent comparison lets a string_view be looked up without
  // making a string.
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}

void AiActionRegistry::Register(std::string name, Factory factory, std::source_location where) {
  auto& table = Table();
  if (const auto taken = table.find(name); taken != table.end()) {
    engine::RefuseDuplicate("AI action", name, taken->second.source, engine::SourceText(where));
  }
  table.emplace(std::move(name), Entry{std::move(factory), engine::SourceText(where)});
}

bool AiActionRegistry::Has(std::string_view name) {
  return Table().find(name) != Table().end();
}

std::unique_ptr<AiAction> AiActionRegistry::Create(std::string_view name) {
  const auto& table = Table();
  const auto it = table.find(name);
  if (it == table.end()) {
    return nullptr;
  }
  // The factory must return an object, since the registered name is written into it at once.
  std::unique_ptr<AiAction> action = it->second.factory();
  action->name = it->first;
  return action;
}

// In sorted order, as the map keeps its keys.
std::vector<std::string> AiActionRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& entry : Table()) {
    names.push_back(entry.first);
  }
  return names;
}

} // namespace kit

void engine::FieldCodec<std::unique_ptr<kit::AiAction>>::Read(const Json& value, std::unique_ptr<kit::AiAction>& out,
                                                              LoadContext& context) {
  if (!value.is_string()) {
    context.Fail("should be the name of an AI action");
  }
  const std::string name = value.get<std::string>();
  // Each read makes its own instance, so two AIs that list the same name share no state.
  out = kit::AiActionRegistry::Create(name);
  if (!out) {
    context.Fail("no AI action is registered as '" + name + "'");
  }
}
