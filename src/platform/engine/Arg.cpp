/*
 * Names argument kinds and tells which kind a value holds.
 */
#include "platform/engine/Arg.h"

#include "platform/engine/GameObject.h"

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
  case ArgKind::None:
    return "none";
  case ArgKind::Int:
    return "int";
  case ArgKind::Float:
    return "float";
  case ArgKind::String:
    return "string";
  case ArgKind::Bool:
    return "bool";
  case ArgKind::Object:
    return "object";
  }
  return "none";
}

ArgKind KindOf(const ArgValue& value) {
  // Relies on ArgValue listing its types in ArgKind's order: a float has index 2, ArgKind::Float.
  return static_cast<ArgKind>(value.index());
}

} // namespace engine
