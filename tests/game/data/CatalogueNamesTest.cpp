/*
 * Feeds engine::CheckTableNames small tables in which one name is repeated and requires an
 * engine::DuplicateRegistration that names both places. A Listing pairs a lambda that builds and
 * checks one table with the message expected from it. The parameterised test makes one source
 * location, hands it to the lambda and writes it into the expected message, then compares the
 * whole text.
 */
#include "game/data/GunCatalogue.h"
#include "game/data/PrefKey.h"
#include "game/data/SoldierCatalogue.h"
#include "platform/engine/Registration.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <source_location>
#include <string>

namespace game {
namespace {

// Each catalogue checks its table as the program starts, as below: a name listed twice
// is refused naming both entries. Two keys of one text are one key, whatever their types.
struct Listing {
  const char* what;
  std::function<void(const std::source_location&)> check;
  const char* message; // '@' stands for the place of the table
};

class CatalogueListing : public ::testing::TestWithParam<Listing> {};

TEST_P(CatalogueListing, ANameListedTwiceIsRefusedNamingBothEntries) {
  const std::source_location table = std::source_location::current();
  std::string expected = GetParam().message;
  // Both '@' marks are filled in, one per pass. The search restarts at the front each time, so the
  // loop ends only when the inserted text holds no '@' of its own.
  for (std::size_t at; (at = expected.find('@')) != std::string::npos;) {
    expected.replace(at, 1, engine::SourceText(table));
  }
  try {
    GetParam().check(table);
    FAIL() << GetParam().what << ": was not refused";
  } catch (const engine::DuplicateRegistration& e) {
    EXPECT_EQ(e.what(), expected);
  }
}

using Gun = GunCatalogue::Entry;
using Soldier = SoldierCatalogue::Entry;

INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueListing,
    ::testing::Values(
        Listing{"gun",
                [](const std::source_location& table) {
                  // The two AK5 entries differ in handling and flags, so the name alone makes them
                  // clash. Entries are counted from 1: indexes 0 and 2 are reported as 1 and 3.
                  constexpr std::array<Gun, 3> guns{{{"AK5", GunSlot::Main, GunHandling::Standard, true, true},
                                                     {"COLT", GunSlot::Pistol, GunHandling::Pistol, true, true},
                                                     {"AK5", GunSlot::Main, GunHandling::Sniper, false, false}}};
                  engine::CheckTableNames<Gun>("gun", guns, &Gun::name, table);
                },
                "gun 'AK5' is registered twice: at @, entry 1 and at @, entry 3"},
        Listing{"soldier",
                [](const std::source_location& table) {
                  // Here the repeated names are neighbours, indexes 1 and 2, reported as entries 2
                  // and 3.
                  constexpr std::array<Soldier, 3> soldiers{{{"Male1", true}, {"Girl1", false}, {"Girl1", false}}};
                  engine::CheckTableNames<Soldier>("soldier", soldiers, &Soldier::name, table);
                },
                "soldier 'Girl1' is registered twice: at @, entry 2 and at @, entry 3"},
        Listing{"preference key of two types",
                [](const std::source_location& table) {
                  constexpr std::array keys{PrefKey::Int("Kills"), PrefKey::String("Scope"), PrefKey::String("Kills")};
                  engine::CheckTableNames<PrefKey>("preference key", keys, &PrefKey::text, table);
                },
                "preference key 'Kills' is registered twice: at @, entry 1 and at @, entry 3"}));

} // namespace
} // namespace game
