#include "game/data/SoldierCatalogue.h"

#include <array>
#include <source_location>

#include "platform/engine/Registration.h"

namespace game {

namespace {

using Entry = SoldierCatalogue::Entry;

// Where the table is written, for the start-up check of its names.
constexpr std::source_location soldiersWritten = std::source_location::current();
constexpr std::array<Entry, 4> soldiers{{
    {"Male1", true},
    {"Male2", false},
    {"Girl1", false},
    {"Girl2", false},
}};

// A name listed twice is refused as the program starts, naming both entries.
[[maybe_unused]] const bool soldiersChecked = engine::RegisterAtStartUp(
    [] { engine::CheckTableNames<Entry>("soldier", soldiers, &Entry::name, soldiersWritten); });

} // namespace

std::span<const Entry> SoldierCatalogue::Soldiers() {
  return soldiers;
}

const Entry* SoldierCatalogue::Find(std::string_view name) {
  for (const Entry& soldier : soldiers) {
    if (soldier.name == name) {
      return &soldier;
    }
  }
  return nullptr;
}

} // namespace game
