/*
 * Checks how CombatProfile writes the tuning lists of a profile into a soldier's AI, gun and
 * damage receivers for the base stored in "CurrentBase". A test builds a scene, sets that
 * preference, applies a profile, and then compares either a full reading of the soldier's settings
 * or single fields. Several tests make the tuning stop early by an unusable base, a short list or
 * a soldier lacking a part, and use what was already written to pin down the order of the steps.
 */
#include "EnemiesTestSupport.h"

#include "game/enemies/CombatProfile.h"
#include "platform/engine/MissingReference.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace enemiestest {
namespace {

using game::CombatProfile;

// Tunes `soldier` with `profile` the way the game does:
// the object for ordinary enemies and special targets, the shooter AI for guards.
void Apply(const game::TuningTable& table, Profile profile, engine::GameObject& soldier) {
  // The guard entry point takes the AI component itself, so a soldier passed with Profile::Guard
  // must have a ShooterAI: the pointer is dereferenced without a test.
  switch (profile) {
  case Profile::Normal:
    CombatProfile::ApplyNormal(table, soldier);
    break;
  case Profile::Guard:
    CombatProfile::ApplyGuard(table, *soldier.GetComponent<kit::ShooterAI>());
    break;
  case Profile::Boss:
    CombatProfile::ApplyBoss(table, soldier);
    break;
  }
}

// Gives each test two soldiers built from the same template, and the settings they had before any
// tuning.
class Tuning : public EnemiesFixture {
protected:
  void SetUp() override {
    Build(TemplateEnemy("Soldier") + ", " + TemplateEnemy("Twin", "[3, 0, 0]"));
    // Has to be read straight after the build, because the tests later use it as the untouched
    // state. It also stands for the twin, which comes from the same template.
    authored = Read("/Soldier");
  }
  Settings authored;
};

struct ProfileCase {
  Profile profile;
  // Counted from 1, like the "CurrentBase" preference, so base 3 reads entry 2 of a list.
  int base;
};
void PrintTo(const ProfileCase& c, std::ostream* out) {
  *out << ListsOf(c.profile)[0]->name << " and the rest of its profile, base " << c.base;
}

class EveryProfile : public Tuning, public ::testing::WithParamInterface<ProfileCase> {};

// Each profile reads its own twelve lists at entry base - 1. On the rig's five hit
// zones: Hips gets the hip entry, the plain Spine keeps its multiplier, Spine1 gets the
// torso entry, Head and HeadTop_End the head entry.
TEST_P(EveryProfile, WritesItsListsAtTheBaseIntoTheTemplateSoldier) {
  // The base is not an argument of the tuning; it is taken from this preference, which must
  // therefore be set before the call.
  Prefs().SetInt("CurrentBase", GetParam().base);
  Apply(Table(), GetParam().profile, Object("/Soldier"));
  EXPECT_EQ(Read("/Soldier"), Tuned(GetParam().profile, GetParam().base));
  EXPECT_EQ(Read("/Twin"), authored) << "only the soldier given is tuned";
}

INSTANTIATE_TEST_SUITE_P(Enemies, EveryProfile,
                         ::testing::Values(ProfileCase{Profile::Normal, 1}, ProfileCase{Profile::Normal, 3},
                                           ProfileCase{Profile::Guard, 2}, ProfileCase{Profile::Guard, 3},
                                           ProfileCase{Profile::Boss, 1}, ProfileCase{Profile::Boss, 3}));

// Both soldiers start equal and are tuned for the same base, so a difference can only come from
// the profiles.
TEST_F(Tuning, AGuardAndAnOrdinaryEnemyOfOneTemplateEndDifferent) {
  Prefs().SetInt("CurrentBase", 2);
  CombatProfile::ApplyGuard(Table(), Get<kit::ShooterAI>("/Soldier"));
  CombatProfile::ApplyNormal(Table(), Object("/Twin"));
  const Settings guard = Read("/Soldier"), normal = Read("/Twin");
  for (int s = 0; s < kSettings; ++s) {
    // Settings that no list feeds are skipped, as they need not differ between profiles. For the
    // rest, the guard and ordinary lists must hold different values at base 2, or the test would
    // fail without any mix-up.
    if (ListOf(static_cast<Setting>(s)) != kNoList) {
      EXPECT_NE(guard.values[static_cast<std::size_t>(s)], normal.values[static_cast<std::size_t>(s)])
          << "setting " << s;
    }
  }
}

TEST_F(Tuning, AMinimumDamageAboveTheMaximumReachesTheGunAsItIs) {
  // All three entries are alike, so the result does not hang on the base. The minimum of 50 and
  // the maximum of 5 must arrive unchanged, neither swapped nor clamped.
  Table().Set(game::TuningTable::ListOf(Profile::Normal, &game::CombatSettings::minGunDamage), std::vector{50, 50, 50});
  Table().Set(game::TuningTable::ListOf(Profile::Normal, &game::CombatSettings::maxGunDamage), std::vector{5, 5, 5});
  Prefs().SetInt("CurrentBase", 2);
  CombatProfile::ApplyNormal(Table(), Object("/Soldier"));
  const auto& gun = Get<kit::ShooterWeapon>("/Soldier/Gun");
  EXPECT_EQ(gun.minDamage, 50);
  EXPECT_EQ(gun.maxDamage, 5);
}

class BaseOutsideTheTable : public Tuning, public ::testing::WithParamInterface<int> {};

// The index test is unsigned: base 0 and below fall outside the lists like base 4. The
// death mode is set before the first list is read, and nothing after it.
TEST_P(BaseOutsideTheTable, StopsAtTheFirstListWithOnlyTheDeathModeSet) {
  Prefs().SetInt("CurrentBase", GetParam());
  EXPECT_THROW(CombatProfile::ApplyNormal(Table(), Object("/Soldier")), std::out_of_range);
  // Starts from the authored settings and changes the death mode alone, so any further write
  // before the exception shows up as a difference.
  Settings expected = authored;
  expected.values[DeathMode] = static_cast<float>(kit::DeathMode::Ragdoll);
  EXPECT_EQ(Read("/Soldier"), expected);
  EXPECT_EQ(Prefs().GetInt("CurrentBase"), GetParam()) << "the preference is only read";
}

// kBases + 1 is the first base past the lists and 0 the first one below them. INT_MIN adds the far
// end of the int range.
INSTANTIATE_TEST_SUITE_P(Enemies, BaseOutsideTheTable, ::testing::Values(kBases + 1, 0, -1, INT_MIN));

class ShortList : public Tuning, public ::testing::WithParamInterface<int> {};

// With one list a base short, the tuning stops at that list: everything written before
// it stays, everything after keeps its authored value. This pins the order of writes.
TEST_P(ShortList, StopsAtThatListKeepingWhatWasWritten) {
  // The parameter is the position of the list among the profile's twelve, in the order ListsOf
  // gives them.
  const int list = GetParam();
  const game::TuningList& shortList = *ListsOf(Profile::Guard)[static_cast<std::size_t>(list)];
  const std::string name(shortList.name);
  // The last entry is dropped and the last base is asked for, so the index kBases - 1 is just past
  // the end of this list while the others still have it.
  SetList(Table(), shortList, kBases - 1);
  Prefs().SetInt("CurrentBase", kBases);

  try {
    CombatProfile::ApplyGuard(Table(), Get<kit::ShooterAI>("/Soldier"));
    // Records the failure without leaving the test, so the settings are still compared below.
    ADD_FAILURE() << "a list without an entry for the base was read past";
  } catch (const std::out_of_range& e) {
    // The message must contain the name of the short list, so that the faulty data can be found
    // from the error.
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
  }

  const Settings tuned = Tuned(Profile::Guard, kBases);
  // Starts as the fully tuned soldier; the loop puts back the authored value for what the tuning
  // never reached.
  Settings expected = tuned;
  bool reached = false;
  for (int s = 0; s < kSettings; ++s) {
    // Stays true once the short list is met, so that list's setting and all later ones are reset.
    // This relies on the Setting values being numbered in the order the tuning writes them: a
    // change to that order needs the same change in the enum.
    reached = reached || ListOf(static_cast<Setting>(s)) == list;
    if (reached) {
      expected.values[static_cast<std::size_t>(s)] = authored.values[static_cast<std::size_t>(s)];
    }
  }
  EXPECT_EQ(Read("/Soldier"), expected) << name << " is short";
}

// The upper end is left out, so this runs lists 0 to 11.
INSTANTIATE_TEST_SUITE_P(Enemies, ShortList, ::testing::Range(0, 12));

class Zones : public EnemiesFixture {};

// Names are tested by containment, case-sensitively, hips before torso before head;
// a receiver on a switched-off bone is tuned too.
TEST_F(Zones, GoByTheFirstWordTheBoneNameContains) {
  struct Bone {
    const char* name;
    float expected; // authored 7 unless tuned
  };
  // Entries 11, 9 and 10 are the hip, torso and head lists, read for base 2, the same base set in
  // the preference below.
  const float hips = TableValue(Profile::Boss, 11, 2), torso = TableValue(Profile::Boss, 9, 2),
              head = TableValue(Profile::Boss, 10, 2);
  // "HipsHead" and "Spine1Head" each contain two words and show which one wins. "Bip_Spine12"
  // counts as torso because it contains "Spine1", while "Spine" and "Spine2" do not. Lower-case
  // names keep their 7.
  const Bone bones[] = {{"HipsHead", hips}, {"Spine1Head", torso},  {"hips", 7},          {"head", 7},
                        {"spine1", 7},      {"Spine", 7},           {"Spine2", 7},        {"Bip_Spine12", torso},
                        {"Neck", 7},        {"LeftHandHead", head}, {"Rig:HeadTop", head}};
  std::string children;
  for (const Bone& bone : bones) {
    // The comma goes in front of every bone but the first, which keeps the joined list valid for
    // the scene text.
    children += std::string(children.empty() ? "" : ", ") + R"({ "name": ")" + bone.name +
                R"(", "active": false, "components": [ { "type": "DamageReceiver", "damageMultiplier": 7 } ] })";
  }
  // The boss needs an AI and a gun here although only its bones are checked: tuning throws when
  // either is absent, as the Unfit tests show.
  Build(R"({ "name": "Boss", "components": [ { "type": "ShooterAI", "runOnStart": false } ],
             "children": [ { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] }, )" +
        children + " ] }");
  Prefs().SetInt("CurrentBase", 2);
  CombatProfile::ApplyBoss(Table(), Object("/Boss"));
  for (const Bone& bone : bones) {
    EXPECT_EQ(Get<kit::DamageReceiver>(std::string("/Boss/") + bone.name).damageMultiplier, bone.expected) << bone.name;
  }
}

// Having no damage receivers is not an error, unlike having no AI or no gun.
TEST_F(Zones, ASoldierWithoutReceiversIsTunedUpToItsGun) {
  // The gun sits two levels down under an inactive object, so the search must go deeper than
  // direct children and include what is switched off.
  Build(R"({ "name": "Plain", "components": [ { "type": "ShooterAI", "runOnStart": false } ],
             "children": [ { "name": "Holster", "active": false,
                             "children": [ { "name": "Gun", "components": [ { "type": "ShooterWeapon" } ] } ] } ] })");
  Prefs().SetInt("CurrentBase", 1);
  CombatProfile::ApplyNormal(Table(), Object("/Plain"));
  // Proves that the AI was tuned as well, from list 8, before the gun is checked against list 6.
  EXPECT_EQ(Get<kit::ShooterAI>("/Plain").aimSmoothDamp, TableValue(Profile::Normal, 8, 1));
  EXPECT_EQ(Get<kit::ShooterWeapon>("/Plain/Holster/Gun").minDamage, TableValue(Profile::Normal, 6, 1))
      << "a put-away gun is the soldier's gun too";
}

class Unfit : public EnemiesFixture {};

// The AI is required before anything is written, so the gun and the hips keep their authored 3 and
// 7 even though both could have been tuned.
TEST_F(Unfit, ASoldierWithoutItsAiIsRefusedUntouched) {
  Build(R"({ "name": "Dummy", "children": [
             { "name": "Gun", "components": [ { "type": "ShooterWeapon", "minDamage": 3 } ] },
             { "name": "Hips", "components": [ { "type": "DamageReceiver", "damageMultiplier": 7 } ] } ] })");
  Prefs().SetInt("CurrentBase", 1);
  EXPECT_THROW(CombatProfile::ApplyBoss(Table(), Object("/Dummy")), engine::MissingReference);
  EXPECT_EQ(Get<kit::ShooterWeapon>("/Dummy/Gun").minDamage, 3);
  EXPECT_EQ(Get<kit::DamageReceiver>("/Dummy/Hips").damageMultiplier, 7.0f);
}

// The counterpart of the test above: here the AI is present, so part of the tuning has been done
// when the exception comes, and it is not rolled back.
TEST_F(Unfit, ASoldierWithoutAGunStopsAfterItsAiSettings) {
  Build(R"({ "name": "Unarmed", "components": [ { "type": "ShooterAI", "runOnStart": false } ], "children": [
             { "name": "Hips", "components": [ { "type": "DamageReceiver", "damageMultiplier": 7 } ] } ] })");
  Prefs().SetInt("CurrentBase", 1);
  EXPECT_THROW(CombatProfile::ApplyGuard(Table(), Get<kit::ShooterAI>("/Unarmed")), engine::MissingReference);
  // The AI setting from list 5 is already in place, while the hips below still hold 7. The gun is
  // therefore looked up after this setting and before the receivers are touched.
  EXPECT_EQ(Get<kit::ShooterAI>("/Unarmed").maxShootingWait, TableValue(Profile::Guard, 5, 1));
  EXPECT_EQ(Get<kit::DamageReceiver>("/Unarmed/Hips").damageMultiplier, 7.0f);
}

} // namespace
} // namespace enemiestest
