#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Scene data is JSON; keys keep the order in which the designer wrote them.
using Json = nlohmann::ordered_json;

} // namespace engine
