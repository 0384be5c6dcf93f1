/*
 * Checks which preferences a first run writes, in what order and under which condition. The tests
 * run FirstRunGrants against an in-memory store and collect its writes through a sink, either a
 * plain lambda or a WriteRecorder that also inspects the store during each write. The two expected
 * lists spell the grants out by hand, and the last test compares the unlocks among the grants with
 * the flags in the gun and soldier tables.
 */
#include "game/data/FirstRunGrants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/data/GunCatalogue.h"
#include "game/data/PrefKeys.h"
#include "game/data/SoldierCatalogue.h"

namespace game {
namespace {

// The order is part of the expectation, since vectors are compared element by element. AK5 and
// COLT get both their own lock key and that of variant 1. The other guns here get variant 1 alone,
// so "AK471Lock" is AK47 with variant 1.
const std::vector<PrefWrite> expectedGunGrants{
    {"GunSelected_1", "AK5"}, {"GunSelected_2", "COLT"}, {"PlayerAvatar", 7}, {"AK5Lock", 1},      {"AK51Lock", 1},
    {"COLTLock", 1},          {"COLT1Lock", 1},          {"AK471Lock", 1},    {"FAMAS1Lock", 1},   {"M41Lock", 1},
    {"MP51Lock", 1},          {"L961Lock", 1},           {"M821Lock", 1},     {"BENELLI1Lock", 1}, {"M8701Lock", 1},
};

const std::vector<PrefWrite> expectedCharacterGrants{{"PlayerCharacter", "Male1"}, {"Male1Lock", 1}};

// Records each write as the grants report it and checks that the store holds it at that very
// moment while the writes listed after it have not been made yet.
class WriteRecorder {
public:
  // The store is held by reference and must outlive the recorder, while the expected list is taken
  // over by value.
  WriteRecorder(const engine::PrefStore& store, std::vector<PrefWrite> expected)
      : store(store), expected(std::move(expected)) {}

  // The returned sink captures this, so the recorder has to stay alive and in place for as long as
  // the sink is called.
  FirstRunGrants::WriteSink Sink() {
    return [this](const PrefWrite& write) {
      EXPECT_EQ(store.Find(write.key), write.value) << write;
      // The current write is not yet in seen, so seen.size() is its index and the later ones start
      // one further on. At the first of the 15 gun grants seen is empty, and indexes 1 to 14 must
      // still be absent from the store.
      for (std::size_t later = seen.size() + 1; later < expected.size(); ++later) {
        EXPECT_EQ(store.Find(expected[later].key), std::nullopt) << expected[later] << " written before " << write;
      }
      // Appending comes last because the loop above takes the size as the index of the current
      // write.
      seen.push_back(write);
    };
  }
  const std::vector<PrefWrite>& Seen() const { return seen; }

private:
  const engine::PrefStore& store;
  std::vector<PrefWrite> expected;
  std::vector<PrefWrite> seen;
};

TEST(FirstRunGrants, FreshInstallGetsTheGunGrantsInOrder) {
  auto store = engine::PrefStore::InMemory();
  WriteRecorder recorder(*store, expectedGunGrants);
  EXPECT_TRUE(FirstRunGrants::ApplyGunGrants(*store, recorder.Sink()));
  EXPECT_EQ(recorder.Seen(), expectedGunGrants);
  // Reading everything back after the call shows that no later step overwrote or removed an
  // earlier grant.
  for (const PrefWrite& write : expectedGunGrants) {
    EXPECT_EQ(store->Find(write.key), write.value) << write;
  }
}

TEST(FirstRunGrants, FreshInstallGetsTheCharacterGrantsInOrder) {
  auto store = engine::PrefStore::InMemory();
  WriteRecorder recorder(*store, expectedCharacterGrants);
  EXPECT_TRUE(FirstRunGrants::ApplyCharacterGrants(*store, recorder.Sink()));
  EXPECT_EQ(recorder.Seen(), expectedCharacterGrants);
  EXPECT_EQ(store->GetString("PlayerCharacter"), "Male1");
  EXPECT_EQ(store->GetInt("Male1Lock"), 1);
}

TEST(FirstRunGrants, ApplyWritesGunsThenCharacter) {
  auto store = engine::PrefStore::InMemory();
  // One recorder covers both groups, so its look-ahead crosses the border: while the guns are
  // being written, the character keys must still be absent.
  std::vector<PrefWrite> all = expectedGunGrants;
  all.insert(all.end(), expectedCharacterGrants.begin(), expectedCharacterGrants.end());
  WriteRecorder recorder(*store, all);
  FirstRunGrants::Apply(*store, recorder.Sink());
  EXPECT_EQ(recorder.Seen(), all);
}

// Apply also runs without a sink. GLOCK is in the gun catalogue, yet neither its own lock, nor a
// variant lock, nor its camos key may exist afterwards.
TEST(FirstRunGrants, GlockGetsNoVariantAtFirstRun) {
  auto store = engine::PrefStore::InMemory();
  FirstRunGrants::Apply(*store);
  EXPECT_EQ(store->Find("GLOCKLock"), std::nullopt);
  for (int variant = 1; variant <= GunCatalogue::VariantCount; ++variant) {
    EXPECT_EQ(store->Find(VariantLockKey("GLOCK", variant)), std::nullopt) << variant;
  }
  EXPECT_EQ(store->Find("GLOCKCamos"), std::nullopt);
}

// One pair of slot contents; granted is the result expected from ApplyGunGrants.
struct SlotCase {
  std::string slot1;
  std::string slot2;
  bool granted;
};

void PrintTo(const SlotCase& c, std::ostream* out) {
  *out << '"' << c.slot1 << "\" \"" << c.slot2 << '"';
}

class GunGrantCondition : public ::testing::TestWithParam<SlotCase> {};

// The guns are granted while either slot is empty, and then both slots are rewritten.
TEST_P(GunGrantCondition, GrantsWhileEitherSlotIsEmpty) {
  const SlotCase& c = GetParam();
  auto store = engine::PrefStore::InMemory();
  // An empty text in the case stands for a key that was never set, so nothing is stored for it.
  if (!c.slot1.empty()) {
    store->SetString("GunSelected_1", c.slot1);
  }
  if (!c.slot2.empty()) {
    store->SetString("GunSelected_2", c.slot2);
  }
  std::vector<PrefWrite> written;
  EXPECT_EQ(FirstRunGrants::ApplyGunGrants(*store, [&](const PrefWrite& w) { written.push_back(w); }), c.granted);
  // A single filled slot does not protect its gun: with "M4" and an empty second slot, M4 is
  // replaced by AK5. When both are filled, the call returns false, reports no write and leaves
  // both choices alone.
  if (c.granted) {
    EXPECT_EQ(written, expectedGunGrants);
    EXPECT_EQ(store->GetString("GunSelected_1"), "AK5");
    EXPECT_EQ(store->GetString("GunSelected_2"), "COLT");
  } else {
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(store->GetString("GunSelected_1"), c.slot1);
    EXPECT_EQ(store->GetString("GunSelected_2"), c.slot2);
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, GunGrantCondition,
                         ::testing::Values(SlotCase{"", "", true}, SlotCase{"M4", "", true},
                                           SlotCase{"", "GLOCK", true}, SlotCase{"M4", "GLOCK", false}));

// A second launch with both slots and the soldier chosen writes none of the first-run keys again,
// not even those that were never set.
TEST(FirstRunGrants, SecondLaunchWritesNothing) {
  auto store = engine::PrefStore::InMemory();
  // With both slots and the soldier set beforehand, neither the gun group nor the character group
  // has anything to write.
  store->SetString("GunSelected_1", "M4");
  store->SetString("GunSelected_2", "GLOCK");
  store->SetString("PlayerCharacter", "Girl1");
  std::vector<PrefWrite> written;
  FirstRunGrants::Apply(*store, [&](const PrefWrite& w) { written.push_back(w); });
  EXPECT_TRUE(written.empty());
  for (const PrefWrite& grant : expectedGunGrants) {
    // The slot keys are among the grants but were set by this test, so they cannot be expected to
    // be absent.
    if (grant.key.starts_with("GunSelected_")) {
      continue;
    }
    EXPECT_EQ(store->Find(grant.key), std::nullopt) << grant;
  }
  EXPECT_EQ(store->GetString("PlayerCharacter"), "Girl1");
  EXPECT_EQ(store->Find("Male1Lock"), std::nullopt);
}

// The unlocks granted at first run are the ones the catalogue tables mark, every one of them a
// catalogued key.
TEST(FirstRunGrants, UnlocksMatchTheCatalogueTables) {
  // Sets are used because the tables and the grants list the same unlocks in different orders.
  std::set<std::string> marked;
  for (const GunCatalogue::Entry& gun : GunCatalogue::Guns()) {
    if (gun.unlockedAtFirstRun) {
      marked.insert(LockKey(gun.name));
    }
    if (gun.firstCamoUnlockedAtFirstRun) {
      // The first camouflage is variant 1, so a marked M4 adds "M41Lock".
      marked.insert(VariantLockKey(gun.name, 1));
    }
  }
  for (const SoldierCatalogue::Entry& soldier : SoldierCatalogue::Soldiers()) {
    if (soldier.unlockedAtFirstRun) {
      marked.insert(LockKey(soldier.name));
    }
  }
  std::set<std::string> granted;
  for (const auto* grants : {&FirstRunGrants::GunGrants(), &FirstRunGrants::CharacterGrants()}) {
    for (const PrefWrite& write : *grants) {
      std::optional<PrefKey> key = FindPrefKey(write.key);
      // The assertion ends the test on an uncatalogued key, before the optional is dereferenced
      // below.
      ASSERT_TRUE(key.has_value()) << write;
      // An Int key must carry a 32-bit integer and a key of another type must not, which catches a
      // grant written with the wrong type.
      EXPECT_EQ(key->type == PrefType::Int, std::holds_alternative<std::int32_t>(write.value)) << write;
      // The suffix leaves out the slot choices, the avatar and the chosen soldier, which are
      // grants but not unlocks.
      if (write.key.ends_with("Lock")) {
        granted.insert(write.key);
      }
    }
  }
  // Equality works both ways: it fails for a grant the tables do not mark and for a mark that is
  // never granted.
  EXPECT_EQ(granted, marked);
}

} // namespace
} // namespace game
