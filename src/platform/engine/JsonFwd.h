#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Scene data is JSON; keys keep the order in which the designer wrote them. This is
// all a header needs to name the type; the readers include Json.h.
using Json = nlohmann::ordered_json;

} // namespace engine
