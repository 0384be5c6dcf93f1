#pragma once

#include <span>
#include <string_view>

namespace game {

// The four soldiers. A soldier's name is the name of its models and character button and the
// stem of its unlock key.
class SoldierCatalogue {
public:
  struct Entry {
    std::string_view name;
    bool unlockedAtFirstRun;
  };

  // The soldier selected on a fresh install.
  static constexpr std::string_view FirstRunSoldier = "Male1";

  // The soldiers in catalogue order.
  static std::span<const Entry> Soldiers();
  // The soldier with exactly this name.
  static const Entry* Find(std::string_view name);
};

} // namespace game
