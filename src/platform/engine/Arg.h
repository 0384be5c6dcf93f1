#pragma once

#include "platform/engine/Ref.h"

#include <string>
#include <string_view>
#include <variant>

namespace engine {

class GameObject;

// The argument a scene-callable operation takes: none, int, float, string, bool or a
// scene object.
enum class ArgKind { None, Int, Float, String, Bool, Object };

using ArgValue = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;

std::string_view ArgKindName(ArgKind kind);
ArgKind KindOf(const ArgValue& value);

} // namespace engine
