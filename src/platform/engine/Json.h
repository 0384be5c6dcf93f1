#pragma once

#include "platform/engine/JsonFwd.h"

#include <nlohmann/json.hpp>
