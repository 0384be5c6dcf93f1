/*
 * Ties each access to the preference store to a key's declared type and absent value. The typed
 * functions assert that the caller picked the right type, while GetValue and SetValue choose by
 * the key at run time and pass on to them.
 */
#include "game/data/PrefKey.h"

#include <cassert>
#include <charconv>

namespace game {

engine::PrefValue PrefKey::Absent() const {
  if (type == PrefType::Int) {
    return absentInt;
  }
  return std::string(absentString);
}

std::optional<engine::PrefValue> PrefKey::Parse(std::string_view value) const {
  if (type == PrefType::String) {
    return std::string(value);
  }
  std::int32_t number = 0;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, number);
  // The whole text must be used up: "-5" gives -5, while "5x", "+5", " 5" and the empty text are
  // refused, and so is 2147483648, which overflows.
  if (value.empty() || error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return number;
}

std::int32_t GetInt(const engine::PrefStore& store, const PrefKey& key) {
  // The assert is gone in builds with NDEBUG, where a string key would be read as an int with its
  // absentInt.
  assert(key.type == PrefType::Int);
  return store.GetInt(key.text, key.absentInt);
}

std::string GetString(const engine::PrefStore& store, const PrefKey& key) {
  assert(key.type == PrefType::String);
  return store.GetString(key.text, key.absentString);
}

void SetInt(engine::PrefStore& store, const PrefKey& key, std::int32_t value) {
  assert(key.type == PrefType::Int);
  store.SetInt(key.text, value);
}

void SetString(engine::PrefStore& store, const PrefKey& key, std::string_view value) {
  assert(key.type == PrefType::String);
  store.SetString(key.text, value);
}

engine::PrefValue GetValue(const engine::PrefStore& store, const PrefKey& key) {
  if (key.type == PrefType::Int) {
    return GetInt(store, key);
  }
  return GetString(store, key);
}

bool SetValue(engine::PrefStore& store, const PrefKey& key, const engine::PrefValue& value) {
  if (key.type == PrefType::Int) {
    // The type is tested before SetInt is called, and nothing is converted: the string "5" offered
    // to an int key returns false and leaves the store alone.
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      SetInt(store, key, *number);
      return true;
    }
    return false;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    SetString(store, key, *text);
    return true;
  }
  return false;
}

} // namespace game
