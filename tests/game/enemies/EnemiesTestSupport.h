#pragma once

#include "game/enemies/TuningTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace enemiestest {

using game::Profile;

// The tuning table of the test scenes: three bases, and in every list an entry that
// tells the profile, the list and the base apart (1000 x profile + 10 x list + base, with
// profiles and lists counted from 1 in the order of the table).
constexpr int kBases = 3;
float TableValue(Profile profile, int list, int base);
// The lists of a profile, in the order of the table.
std::vector<const game::TuningList*> ListsOf(Profile profile);
// `list` with its test values for bases 1 to `bases`.
void SetList(game::TuningTable& table, const game::TuningList& list, int bases);

// What tuning writes into a soldier made from the kit's enemy template, in the order
// it writes it; each setting reads the list at ListOf (none for the death mode, which
// is always the ragdoll, nor for the plain spine bone, which keeps its multiplier).
enum Setting {
  DeathMode,
  MinShootingTime,
  MaxShootingTime,
  AimSmoothDamp,
  MaxDistanceToDetect,
  TimeToLoseTarget,
  MinShootingWait,
  MaxShootingWait,
  MaxDamage,
  MinDamage,
  HipsZone,
  SpineZone,
  Spine1Zone,
  HeadZone,
  HeadTopZone,
  kSettings
};
constexpr int kNoList = -1;
int ListOf(Setting setting);
struct Settings {
  std::array<float, kSettings> values{};
  bool operator==(const Settings&) const = default;
};
void PrintTo(const Settings& settings, std::ostream* out);

// The settings a template soldier ends with when `profile` is applied at `base`.
Settings Tuned(Profile profile, int base);

// An engine at 60 frames a second on the game's content, with a preference store in
// memory and a tuning table of the test values. Build() makes the active scene from the
// given root objects (JSON texts, comma-separated) and hands the table to every
// PlayerObjectCountCheck in it, as the mission does.
class EnemiesFixture : public ::testing::Test {
protected:
  EnemiesFixture();

  void Build(const std::string& objects);
  // A soldier from the kit's enemy template, standing still until told otherwise, with
  // its death mode authored as the animation so that the tuning shows.
  // `overrides` adds entries to the copy's overrides.
  static std::string TemplateEnemy(const std::string& name, const std::string& position = "[0, 0, 0]",
                                   bool active = true, const std::string& overrides = "");

  game::TuningTable& Table() { return table; }
  engine::PrefStore& Prefs() { return *prefs; }
  engine::GameObject& Object(const std::string& path) { return testsupport::ObjectAt(path); }
  template <class T> T& Get(const std::string& path) { return testsupport::ComponentAt<T>(path); }
  // The settings of a soldier made from the kit's enemy template.
  Settings Read(const std::string& soldierPath);
  void Frames(int n) { test.Step(n); }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{testsupport::EngineSetup{.content = testsupport::GameContent()}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
  game::TuningTable table;
};

} // namespace enemiestest
