#include "game/data/SoldierCatalogue.h"

#include <array>

namespace game {

namespace {

using Entry = SoldierCatalogue::Entry;

constexpr std::array<Entry, 4> soldiers{{
    {"Male1", true},
    {"Male2", false},
    {"Girl1", false},
    {"Girl2", false},
}};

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
