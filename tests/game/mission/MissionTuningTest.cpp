// The mission's 36 authored tuning lists, read into the table behind them.
#include "game/enemies/TuningTable.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LoadError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace missiontest {
namespace {

using game::CombatSettings;
using game::Profile;

// An inactive GameManager (its creation does not run) authored with `fields`.
class MissionTuning : public ::testing::Test {
protected:
  // Builds a one-object scene around `fields` and returns the tuning of its GameManager. `fields`
  // are JSON members without braces, at least one, since the text before them ends in a comma. The
  // table belongs to the component in the active scene, so use the reference before another Load
  // replaces that scene.
  const game::TuningTable& Load(const std::string& fields) {
    const std::string text = R"({ "objects": [ { "name": "Mission", "active": false,
        "components": [ { "type": "GameManager", )" +
                             fields + " } ] } ] }";
    engine::SceneLoader loader(engine->assets);
    const std::string file = "tuning_test.json";
    // Parsing and building are done before ReplaceActiveScene is entered, so an exception from
    // either leaves the active scene as it was and passes straight to the caller.
    engine->ReplaceActiveScene("Tuning", 5, loader.BuildScene(engine::SceneLoader::Parse(text, file), file));
    // The object is authored inactive, hence the search that includes inactive objects.
    return engine::FindByPath("/Mission", engine::Search::IncludeInactive)->GetComponent<game::GameManager>()->tuning;
  }

  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

// Each list lands in its own profile and setting, entry b - 1 for base b, and keeps its
// own length; lists not authored have no entries.
TEST_F(MissionTuning, EachListFillsItsProfilesSettingBaseByBase) {
  const game::TuningTable& table = Load(
      R"("minGunDamage_Guards": [4, 5], "maxDistanceToDetectPlayer_gurads": [30.5], "damage_Head_Boss": [2, 3, 4])");
  EXPECT_EQ(table.At(Profile::Guard, &CombatSettings::minGunDamage, 1), 4);
  EXPECT_EQ(table.At(Profile::Guard, &CombatSettings::minGunDamage, 2), 5);
  // 30.5 has an exact float value, so plain equality is enough here.
  EXPECT_EQ(table.At(Profile::Guard, &CombatSettings::maxDistanceToDetectPlayer, 1), 30.5f);
  EXPECT_EQ(table.At(Profile::Boss, &CombatSettings::damage_Head, 3), 4.0f);
  // The guard distance list has one entry, so base 1 reads 30.5 and base 2 is past its end,
  // although the guard damage list does reach base 2.
  EXPECT_THROW(table.At(Profile::Guard, &CombatSettings::maxDistanceToDetectPlayer, 2), std::out_of_range)
      << "a list a base short has nothing for that base, though others do";
  EXPECT_THROW(table.At(Profile::Normal, &CombatSettings::minGunDamage, 1), std::out_of_range)
      << "the normal list was not authored";
  // Walks the whole list table, so an entry that landed in a list nobody authored shows up as a
  // count other than 0.
  for (const game::TuningList& list : game::kTuningLists) {
    const std::size_t authored = list.name == "minGunDamage_Guards"                ? 2
                                 : list.name == "maxDistanceToDetectPlayer_gurads" ? 1
                                 : list.name == "damage_Head_Boss"                 ? 3
                                                                                   : 0;
    EXPECT_EQ(table.Entries(list), authored) << list.name;
  }
}

struct RefusedCase {
  const char* what;
  const char* fields;
  const char* named; // the field the refusal names
};

class RefusedTuning : public MissionTuning, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTuning, IsRefusedNamingTheField) {
  try {
    Load(GetParam().fields);
    // Reached only when Load returns normally; an exception of another type than LoadError is not
    // caught below and fails the test as well.
    ADD_FAILURE() << GetParam().what << " was read";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
  }
}

// In the first case 3 is a valid entry and 4.5 is the refused one, so entries after the first are
// checked too. The last key is refused because the list is read under the spelling "gurads". Cases
// are named by index, Case0 to Case3, as the descriptions hold spaces, which test names cannot.
INSTANTIATE_TEST_SUITE_P(
    Mission, RefusedTuning,
    ::testing::Values(RefusedCase{"a fraction in a damage list", R"("minGunDamage_Boss": [3, 4.5])",
                                  "minGunDamage_Boss"},
                      RefusedCase{"a word in a float list", R"("aimSmoothDamp": ["fast"])", "aimSmoothDamp"},
                      RefusedCase{"a single value for a list", R"("damage_Hips": 2)", "damage_Hips"},
                      RefusedCase{"the guard list spelled as it reads", R"("maxDistanceToDetectPlayer_guards": [1])",
                                  "maxDistanceToDetectPlayer_guards"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace missiontest
