#pragma once

#include "platform/engine/Json.h"
#include "platform/engine/LoadContext.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Scene data names a choice by word ("sphere", "spot"). Reads such a word into `out`
// from a table of {word, value}; anything else is refused naming every word allowed.
template <class E, std::size_t N>
void ReadEnumByName(const Json& value, E& out, LoadContext& context, const std::pair<std::string_view, E> (&names)[N]) {
  if (value.is_string()) {
    const std::string word = value.get<std::string>();
    for (const auto& [name, choice] : names) {
      if (name == word) {
        out = choice;
        return;
      }
    }
  }
  std::string allowed;
  for (const auto& [name, choice] : names) {
    allowed += allowed.empty() ? "" : ", ";
    // A known GCC 12 false positive: optimising, it loses the bound on the length of this
    // short string's inlined copy and warns of a memcpy of up to 2^63 bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    allowed += "\"" + std::string(name) + "\"";
#pragma GCC diagnostic pop
  }
  context.Fail("should be one of " + allowed);
}

// The word of a value of such a table ("" when it has none).
template <class E, std::size_t N>
std::string_view NameOfEnum(E value, const std::pair<std::string_view, E> (&names)[N]) {
  for (const auto& [name, choice] : names) {
    if (choice == value) {
      return name;
    }
  }
  return {};
}

} // namespace engine
