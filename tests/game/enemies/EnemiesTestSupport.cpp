/*
 * Gives each tuning value a number that tells where it came from, then reads a soldier's settings
 * back so that a test can compare them in one go. The fixture's constructor fills a table with
 * TableValue numbers, Build loads a scene and points its count checks at that table, and Read and
 * Tuned yield the actual and the expected Settings. Both sides number a list by its place within
 * its profile, so enum List and ListsOf have to agree on the order.
 */
#include "EnemiesTestSupport.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "platform/engine/World.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"

#include <algorithm>
#include <variant>

namespace enemiestest {
namespace {

// Each path is appended to a soldier's own path, hence the leading slash.
constexpr const char* kHips = "/Skeleton/Rig:Hips";
constexpr const char* kSpine = "/Skeleton/Rig:Hips/Rig:Spine";
constexpr const char* kSpine1 = "/Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1";
constexpr const char* kHead = "/Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head";
constexpr const char* kHeadTop = "/Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head/Rig:HeadTop_End";

// Lists by their place in the table.
enum List {
  // The order has to match what ListsOf returns for a profile: SetList numbers a list by that
  // place and Tuned by this enum, so a swap here would make Tuned expect another list's values.
  kMaxDistanceToDetectPlayer,
  kTimeToLostTargetWithoutSight,
  kMinShootingTime,
  kMaxShootingTime,
  kMinShootingWait,
  kMaxShootingWait,
  kMinGunDamage,
  kMaxGunDamage,
  kAimSmoothDamp,
  kDamage_Spine,
  kDamage_Head,
  kDamage_Hips
};

} // namespace

float TableValue(Profile profile, int list, int base) {
  // For the profile with value 0, the fourth list (3) at base 2 gives 1000 + 40 + 2 = 1042. The
  // digits stay apart only while base is below 10 and a profile has fewer than 100 lists.
  return static_cast<float>(1000 * (static_cast<int>(profile) + 1) + 10 * (list + 1) + base);
}

std::vector<const game::TuningList*> ListsOf(Profile profile) {
  std::vector<const game::TuningList*> lists;
  for (const game::TuningList& list : game::kTuningLists) {
    if (list.profile == profile) {
      // Keeps the address of the entry in kTuningLists itself, which SetList searches for.
      lists.push_back(&list);
    }
  }
  return lists;
}

void SetList(game::TuningTable& table, const game::TuningList& list, int bases) {
  const auto profileLists = ListsOf(list.profile);
  // Compares addresses, so `list` has to be an entry of kTuningLists; a copy would not be found
  // and would be numbered one past the last list.
  const int place = static_cast<int>(std::find(profileLists.begin(), profileLists.end(), &list) - profileLists.begin());
  // The visit serves only to learn the setting's type T, so that the values handed to the table
  // have the type its list holds.
  std::visit(
      [&]<class T>(T game::CombatSettings::*) {
        std::vector<T> values;
        for (int base = 1; base <= bases; ++base) {
          values.push_back(static_cast<T>(TableValue(list.profile, place, base)));
        }
        table.Set(list, values);
      },
      list.setting);
}

int ListOf(Setting setting) {
  switch (setting) {
  case MinShootingTime:
    return kMinShootingTime;
  case MaxShootingTime:
    return kMaxShootingTime;
  case AimSmoothDamp:
    return kAimSmoothDamp;
  case MaxDistanceToDetect:
    return kMaxDistanceToDetectPlayer;
  case TimeToLoseTarget:
    return kTimeToLostTargetWithoutSight;
  case MinShootingWait:
    return kMinShootingWait;
  case MaxShootingWait:
    return kMaxShootingWait;
  case MaxDamage:
    return kMaxGunDamage;
  case MinDamage:
    return kMinGunDamage;
  case HipsZone:
    return kDamage_Hips;
  // The spine list tunes the Spine1 bone; the plain spine bone falls through to the default.
  case Spine1Zone:
    return kDamage_Spine;
  case HeadZone:
  case HeadTopZone:
    return kDamage_Head;
  default:
    return kNoList;
  }
}

// GoogleTest calls this when a comparison of Settings fails, so the message names each value.
void PrintTo(const Settings& settings, std::ostream* out) {
  // In the order of Setting, because the loop below indexes names and values alike.
  static const char* const names[kSettings] = {
      "deathMode",       "minShootingTime",  "maxShootingTime",   "aimSmoothDamp",   "maxDistanceToDetect",
      "timeToLost",      "minShootingWait",  "maxShootingWait",   "maxDamage",       "minDamage",
      "Hips multiplier", "Spine multiplier", "Spine1 multiplier", "Head multiplier", "HeadTop_End multiplier"};
  *out << "{";
  for (int i = 0; i < kSettings; ++i) {
    *out << (i > 0 ? ", " : "") << names[i] << " " << settings.values[static_cast<std::size_t>(i)];
  }
  *out << "}";
}

Settings Tuned(Profile profile, int base) {
  Settings s;
  s.values[DeathMode] = static_cast<float>(kit::DeathMode::Ragdoll);
  s.values[SpineZone] = 1.0f; // as the skeleton template has it
  for (int i = 0; i < kSettings; ++i) {
    // Skipping kNoList keeps the two values set above. HipsZone reads the twelfth list, so at base
    // 2 of the profile with value 0 it becomes 1000 + 120 + 2 = 1122.
    if (const int list = ListOf(static_cast<Setting>(i)); list != kNoList) {
      s.values[static_cast<std::size_t>(i)] = TableValue(profile, list, base);
    }
  }
  return s;
}

EnemiesFixture::EnemiesFixture() {
  for (const game::TuningList& list : game::kTuningLists) {
    SetList(table, list, kBases);
  }
}

void EnemiesFixture::Build(const std::string& objects) {
  testsupport::LoadScene(*engine, testsupport::SceneOf("[ " + objects + " ]"), "EnemiesTest", 5, "enemies_test.json");
  // Switched-off objects are searched too, because a check without a table ends its start-up with
  // an error.
  for (auto* countCheck : engine::FindObjectsOfType<game::PlayerObjectCountCheck>(engine::Search::IncludeInactive)) {
    countCheck->tuning = &table;
  }
}

std::string EnemiesFixture::TemplateEnemy(const std::string& name, const std::string& position, bool active,
                                          const std::string& overrides) {
  // The ShooterAI entry is always present, so a comma is needed only when more overrides follow.
  // `position` and `overrides` go in as raw JSON.
  return R"({ "template": "templates/kit/enemy.json", "name": ")" + name + R"(", "active": )" +
         (active ? "true" : "false") + R"(, "transform": { "position": )" + position + R"( },
      "overrides": [ { "type": "ShooterAI", "runOnStart": false, "deathMode": 0 })" +
         (overrides.empty() ? "" : ", " + overrides) + " ] }";
}

Settings EnemiesFixture::Read(const std::string& soldierPath) {
  const auto& ai = Get<kit::ShooterAI>(soldierPath);
  const auto& gun = Get<kit::ShooterWeapon>(soldierPath + "/Gun");
  auto zone = [&](const char* bone) { return Get<kit::DamageReceiver>(soldierPath + bone).damageMultiplier; };
  Settings s;
  // Listed in the order of Setting; a new setting needs the same place here, in the enum and in
  // PrintTo's names.
  s.values = {static_cast<float>(ai.deathMode),
              ai.minShootingTime,
              ai.maxShootingTime,
              ai.aimSmoothDamp,
              ai.maxDistanceToDetect,
              ai.timeToLostTargetWithoutSight,
              ai.minShootingWait,
              ai.maxShootingWait,
              static_cast<float>(gun.maxDamage),
              static_cast<float>(gun.minDamage),
              zone(kHips),
              zone(kSpine),
              zone(kSpine1),
              zone(kHead),
              zone(kHeadTop)};
  return s;
}

} // namespace enemiestest
