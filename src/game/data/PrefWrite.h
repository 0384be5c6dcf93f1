#pragma once

#include <ostream>
#include <string>

#include "platform/engine/PrefStore.h"

namespace game {

// One write into the preference store: a key and the value it receives.
struct PrefWrite {
  std::string key;
  engine::PrefValue value;

  void ApplyTo(engine::PrefStore& store) const;

  bool operator==(const PrefWrite&) const = default;
};

// "key=value", strings quoted.
std::ostream& operator<<(std::ostream& out, const PrefWrite& write);

} // namespace game
