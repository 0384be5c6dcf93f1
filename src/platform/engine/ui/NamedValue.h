#pragma once

#include "platform/engine/Json.h"
#include "platform/engine/LoadContext.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Reads a choice that scene data writes by name ("filled", "top-left") from a table of
// names; anything else is refused with the list of names it may be.
template <class E, std::size_t N>
void ReadNamedValue(const Json& value, E& out, const std::pair<E, std::string_view> (&names)[N], LoadContext& context) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    for (const auto& [choice, name] : names) {
      if (name == text) {
        out = choice;
        return;
      }
    }
  }
  std::string known;
  for (const auto& entry : names) {
    known += (known.empty() ? "\"" : ", \"") + std::string(entry.second) + "\"";
  }
  context.Fail("should be one of " + known);
}

} // namespace engine
