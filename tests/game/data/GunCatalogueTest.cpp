/*
 * Pins down how a gun's name decides its slot, scope, sniper overlay and hand mount, and checks
 * that the catalogue table agrees. The name rules work by containment, so one parameterised test
 * runs them over catalogue names, longer object names and near misses. The remaining tests walk
 * the table itself: its order, its columns against the same rules, and the lookup by name, which
 * unlike the rules accepts exact names only.
 */
#include "game/data/GunCatalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/PrefKeys.h"

namespace game {
namespace {

// What the name rules say about one object name.
struct NameCase {
  std::string name;
  // Decides two more answers in the test: the slot and the preference key that stores the selected
  // gun.
  bool pistol;
  // In these cases a gun can be scoped exactly when it is not a pistol, so even an unknown or
  // empty name counts as scoped.
  bool scoped;
  // Expected for names containing "L96" or "M82", unless the name is also a pistol's.
  bool sniperOverlay;
  // Empty means no custom mount. That differs from 0, which is a real mount.
  std::optional<int> customMount;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"' << c.name << '"';
}

class GunNameRules : public ::testing::TestWithParam<NameCase> {};

// All six rules are asked about the same name, so a change to one of them that contradicts another
// shows up in the same case.
TEST_P(GunNameRules, DecideSlotScopeAndMountByName) {
  const NameCase& c = GetParam();
  EXPECT_EQ(GunCatalogue::IsPistol(c.name), c.pistol);
  EXPECT_EQ(GunCatalogue::SlotOf(c.name), c.pistol ? GunSlot::Pistol : GunSlot::Main);
  // A pistol is stored under the second selection key and any other name under the first, matching
  // the slot checked above.
  EXPECT_EQ(GunCatalogue::SelectedGunKey(c.name), c.pistol ? keys::GunSelected_2 : keys::GunSelected_1);
  EXPECT_EQ(GunCatalogue::CanBeScoped(c.name), c.scoped);
  EXPECT_EQ(GunCatalogue::ShowsSniperOverlay(c.name), c.sniperOverlay);
  // The whole optional is compared, so a name without a mount cannot pass for mount 0.
  EXPECT_EQ(GunCatalogue::CustomHandMount(c.name), c.customMount);
}

// The eleven catalogue names themselves. BENELLI and M870 are the two with a custom mount, 0 and
// 1, and L96 and M82 the two with the overlay.
INSTANTIATE_TEST_SUITE_P(CatalogueNames, GunNameRules,
                         ::testing::Values(NameCase{"AK5", false, true, false, std::nullopt},
                                           NameCase{"AK47", false, true, false, std::nullopt},
                                           NameCase{"FAMAS", false, true, false, std::nullopt},
                                           NameCase{"M4", false, true, false, std::nullopt},
                                           NameCase{"MP5", false, true, false, std::nullopt},
                                           NameCase{"BENELLI", false, true, false, 0},
                                           NameCase{"M870", false, true, false, 1},
                                           NameCase{"L96", false, true, true, std::nullopt},
                                           NameCase{"M82", false, true, true, std::nullopt},
                                           NameCase{"COLT", true, false, false, std::nullopt},
                                           NameCase{"GLOCK", true, false, false, std::nullopt}));

// Kit items, templates and loose copies carry longer names that contain the gun's name.
INSTANTIATE_TEST_SUITE_P(ObjectNames, GunNameRules,
                         ::testing::Values(NameCase{"Weapon_COLT_Kit", true, false, false, std::nullopt},
                                           NameCase{"GLOCK (1)", true, false, false, std::nullopt},
                                           NameCase{"AK47_Template", false, true, false, std::nullopt},
                                           NameCase{"Sniper_L96_Item", false, true, true, std::nullopt},
                                           NameCase{"ShotgunBENELLI_M4", false, true, false, 0},
                                           NameCase{"Pump_M870(Clone)", false, true, false, 1},
                                           // "BENE" is tested before "M870", wherever it stands.
                                           NameCase{"M870_BENELLI", false, true, false, 0},
                                           // A pistol name rules out the scope, and with it the overlay.
                                           NameCase{"M82_COLT", true, false, false, std::nullopt}));

// Names that come close but must not match: the tests are exact and case-sensitive.
INSTANTIATE_TEST_SUITE_P(NearMisses, GunNameRules,
                         ::testing::Values(NameCase{"CLOT", false, true, false, std::nullopt},
                                           NameCase{"colt", false, true, false, std::nullopt},
                                           NameCase{"GLOC", false, true, false, std::nullopt},
                                           NameCase{"Glock", false, true, false, std::nullopt},
                                           NameCase{"BEN", false, true, false, std::nullopt},
                                           NameCase{"M87", false, true, false, std::nullopt},
                                           NameCase{"L9", false, true, false, std::nullopt},
                                           NameCase{"", false, true, false, std::nullopt}));

// The names are written out so that adding, removing or moving a gun in the table fails here and
// has to be deliberate.
TEST(GunCatalogue, ListsTheElevenGunsInOrder) {
  std::vector<std::string> names;
  for (const GunCatalogue::Entry& gun : GunCatalogue::Guns()) {
    names.emplace_back(gun.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"AK5", "AK47", "FAMAS", "M4", "MP5", "BENELLI", "M870", "L96", "M82",
                                             "COLT", "GLOCK"}));
}

// The table's slot and handling columns must say what the name rules decide for that name.
TEST(GunCatalogue, TableAgreesWithTheNameRules) {
  for (const GunCatalogue::Entry& gun : GunCatalogue::Guns()) {
    // Names the gun in a failure message, since the checks below would otherwise not say which
    // entry broke.
    SCOPED_TRACE(std::string(gun.name));
    EXPECT_EQ(gun.slot, GunCatalogue::SlotOf(gun.name));
    // Each of these lines compares two yes-or-no answers, so it fails both when the table marks a
    // gun the rule does not and when the rule picks a gun the table does not mark.
    EXPECT_EQ(gun.handling == GunHandling::Pistol, GunCatalogue::IsPistol(gun.name));
    EXPECT_EQ(gun.handling == GunHandling::Sniper, GunCatalogue::ShowsSniperOverlay(gun.name));
    // An empty optional compared with 0 is false, so a gun without a mount is not mistaken for one
    // on mount 0.
    EXPECT_EQ(gun.handling == GunHandling::ShotgunMount0, GunCatalogue::CustomHandMount(gun.name) == 0);
    EXPECT_EQ(gun.handling == GunHandling::ShotgunMount1, GunCatalogue::CustomHandMount(gun.name) == 1);
  }
}

// The name rules would put "M870_Kit" on mount 1 because it contains "M870", but Find gives null
// for it, as it does for another case or an empty name.
TEST(GunCatalogue, FindsOnlyExactNames) {
  // An assertion rather than an expectation, because the next line dereferences the result.
  ASSERT_NE(GunCatalogue::Find("M870"), nullptr);
  EXPECT_EQ(GunCatalogue::Find("M870")->name, "M870");
  EXPECT_EQ(GunCatalogue::Find("M870_Kit"), nullptr);
  EXPECT_EQ(GunCatalogue::Find("m870"), nullptr);
  EXPECT_EQ(GunCatalogue::Find(""), nullptr);
}

} // namespace
} // namespace game
