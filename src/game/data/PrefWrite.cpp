/*
 * Stores or prints a key with its value, letting the type held by the value, not the key, choose
 * the form.
 */
#include "game/data/PrefWrite.h"

#include <cstdint>

namespace game {

void PrefWrite::ApplyTo(engine::PrefStore& store) const {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

std::ostream& operator<<(std::ostream& out, const PrefWrite& write) {
  out << write.key << '=';
  if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
    return out << *number;
  }
  // The quotes tell the string "7" from the number 7.
  return out << '"' << std::get<std::string>(write.value) << '"';
}

} // namespace game
