#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/PrefStore.h"

namespace game {

// The two kinds of value the game keeps in the preference store.
enum class PrefType { Int, String };

// One saved preference: its exact key text, the type of value it holds and what a read
// returns while the key has never been written.
struct PrefKey {
  std::string_view text;
  PrefType type = PrefType::Int;
  std::int32_t absentInt = 0;
  std::string_view absentString;

  static constexpr PrefKey Int(std::string_view text, std::int32_t absent = 0) {
    return {text, PrefType::Int, absent, {}};
  }
  static constexpr PrefKey String(std::string_view text, std::string_view absent = {}) {
    return {text, PrefType::String, 0, absent};
  }

  // The value a read of the never-written key gives, typed as the key.
  engine::PrefValue Absent() const;
  // Reads a value for this key from text, as a tool or script writes it: a string key takes
  // the text as it is; an int key takes a whole decimal 32-bit number and nothing else.
  std::optional<engine::PrefValue> Parse(std::string_view value) const;

  constexpr bool operator==(const PrefKey&) const = default;
};

// Typed access through the catalogue: reads apply the key's absent value, and a key that
// holds a value of the other type reads as absent. Asking an int key for a string, or the
// other way round, is a programming error.
std::int32_t GetInt(const engine::PrefStore& store, const PrefKey& key);
std::string GetString(const engine::PrefStore& store, const PrefKey& key);
void SetInt(engine::PrefStore& store, const PrefKey& key, std::int32_t value);
void SetString(engine::PrefStore& store, const PrefKey& key, std::string_view value);

// The stored value, typed as the key says.
engine::PrefValue GetValue(const engine::PrefStore& store, const PrefKey& key);
// Stores `value` when it has the key's type and says so; a value of the other type is not written.
bool SetValue(engine::PrefStore& store, const PrefKey& key, const engine::PrefValue& value);

} // namespace game
