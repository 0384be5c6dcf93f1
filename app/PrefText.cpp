/*
 * Turns text into a typed value and commits it to the store. SavePrefText looks up the stored
 * value first, because ParsePref goes by its type when the key catalogue does not know the key.
 */
#include "PrefText.h"

#include "ScriptCommands.h"
#include "game/data/PrefKeys.h"

#include <cstdint>

namespace app {

std::optional<engine::PrefValue> ParsePref(const std::string& key, const std::string& text,
                                           const std::optional<engine::PrefValue>& stored) {
  if (const auto catalogued = game::FindPrefKey(key)) {
    return catalogued->Parse(text);
  }
  long long n = 0;
  const bool whole = ParseWhole(text, n) && n >= INT32_MIN && n <= INT32_MAX;
  // A stored string stays a string even for a text such as "12"; a stored integer takes nothing
  // but a whole number within 32 bits.
  if (stored && std::holds_alternative<std::string>(*stored)) {
    return engine::PrefValue(text);
  }
  if (stored && !whole) {
    return std::nullopt;
  }
  if (whole) {
    return engine::PrefValue(static_cast<std::int32_t>(n));
  }
  return engine::PrefValue(text);
}

bool SavePrefText(engine::PrefStore& store, const std::string& key, const std::string& text) {
  const std::optional<engine::PrefValue> value = ParsePref(key, text, store.Find(key));
  if (!value) {
    return false;
  }
  if (const auto* i = std::get_if<std::int32_t>(&*value)) {
    return store.SetInt(key, *i);
  }
  return store.SetString(key, std::get<std::string>(*value));
}

} // namespace app
