#include "game/enemies/CombatProfile.h"

#include "game/data/PrefKeys.h"
#include "game/mission/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/DeathMode.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// The entry of `list` for the current base, read from the preferences each time. The
// index test is unsigned: a base of 0 or below is as far out of the list as one past
// its end.
template <class T> T ForBase(const GameManager& table, const CombatProfile::List<T>& list) {
  const long long base = GetInt(engine::Prefs(), keys::CurrentBase);
  const std::vector<T>& entries = table.*list.entries;
  const auto index = static_cast<std::size_t>(base - 1);
  if (index >= entries.size()) {
    throw std::out_of_range(std::string(list.name) + " has " + std::to_string(entries.size()) +
                            " entries: none for base " + std::to_string(base));
  }
  return entries[index];
}

bool Contains(const std::string& name, const char* word) {
  return name.find(word) != std::string::npos;
}

} // namespace

const CombatProfile& CombatProfile::Normal() {
  static const CombatProfile profile{
      {"maxDistanceToDetectPlayer", &GameManager::maxDistanceToDetectPlayer},
      {"timeToLostTargetWithoutSight", &GameManager::timeToLostTargetWithoutSight},
      {"minShootingTime", &GameManager::minShootingTime},
      {"maxShootingTime", &GameManager::maxShootingTime},
      {"minShootingWait", &GameManager::minShootingWait},
      {"maxShootingWait", &GameManager::maxShootingWait},
      {"minGunDamage", &GameManager::minGunDamage},
      {"maxGunDamage", &GameManager::maxGunDamage},
      {"aimSmoothDamp", &GameManager::aimSmoothDamp},
      {"damage_Spine", &GameManager::damage_Spine},
      {"damage_Head", &GameManager::damage_Head},
      {"damage_Hips", &GameManager::damage_Hips},
  };
  return profile;
}

const CombatProfile& CombatProfile::Guard() {
  static const CombatProfile profile{
      {"maxDistanceToDetectPlayer_gurads", &GameManager::maxDistanceToDetectPlayer_gurads},
      {"timeToLostTargetWithoutSight_guards", &GameManager::timeToLostTargetWithoutSight_guards},
      {"minShootingTime_guards", &GameManager::minShootingTime_guards},
      {"maxShootingTime_guards", &GameManager::maxShootingTime_guards},
      {"minShootingWait_Guards", &GameManager::minShootingWait_Guards},
      {"maxShootingWait_Guards", &GameManager::maxShootingWait_Guards},
      {"minGunDamage_Guards", &GameManager::minGunDamage_Guards},
      {"maxGunDamage_Guards", &GameManager::maxGunDamage_Guards},
      {"aimSmoothDamp_guards", &GameManager::aimSmoothDamp_guards},
      {"damage_Spine_Guards", &GameManager::damage_Spine_Guards},
      {"damage_Head_Guards", &GameManager::damage_Head_Guards},
      {"damage_Hips_Guards", &GameManager::damage_Hips_Guards},
  };
  return profile;
}

const CombatProfile& CombatProfile::Boss() {
  static const CombatProfile profile{
      {"maxDistanceToDetectPlayer_Boss", &GameManager::maxDistanceToDetectPlayer_Boss},
      {"timeToLostTargetWithoutSight_Boss", &GameManager::timeToLostTargetWithoutSight_Boss},
      {"minShootingTime_Boss", &GameManager::minShootingTime_Boss},
      {"maxShootingTime_Boss", &GameManager::maxShootingTime_Boss},
      {"minShootingWait_Boss", &GameManager::minShootingWait_Boss},
      {"maxShootingWait_Boss", &GameManager::maxShootingWait_Boss},
      {"minGunDamage_Boss", &GameManager::minGunDamage_Boss},
      {"maxGunDamage_Boss", &GameManager::maxGunDamage_Boss},
      {"aimSmoothDamp_Boss", &GameManager::aimSmoothDamp_Boss},
      {"damage_Spine_Boss", &GameManager::damage_Spine_Boss},
      {"damage_Head_Boss", &GameManager::damage_Head_Boss},
      {"damage_Hips_Boss", &GameManager::damage_Hips_Boss},
  };
  return profile;
}

void CombatProfile::ApplyNormal(engine::GameObject& soldier) {
  Normal().ApplyTo(GameManager::Instance.Require(), soldier);
}

void CombatProfile::ApplyGuard(kit::ShooterAI& agent) {
  Guard().ApplyTo(GameManager::Instance.Require(), agent);
}

void CombatProfile::ApplyBoss(engine::GameObject& agent) {
  Boss().ApplyTo(GameManager::Instance.Require(), agent);
}

void CombatProfile::ApplyTo(const GameManager& table, engine::GameObject& soldier) const {
  kit::ShooterAI* ai = soldier.GetComponent<kit::ShooterAI>();
  if (ai == nullptr) {
    throw engine::MissingReference(soldier.Path() + " has no ShooterAI to tune");
  }
  ApplyTo(table, *ai);
}

// The order of the writes matters: a list that has no entry for the base stops the
// tuning right there, with everything before it already written.
void CombatProfile::ApplyTo(const GameManager& table, kit::ShooterAI& ai) const {
  engine::GameObject& soldier = ai.Owner();

  ai.deathMode = kit::DeathMode::Ragdoll;
  ai.minShootingTime = ForBase(table, minShootingTime);
  ai.maxShootingTime = ForBase(table, maxShootingTime);
  ai.aimSmoothDamp = ForBase(table, aimSmoothDamp);
  ai.maxDistanceToDetect = ForBase(table, maxDistanceToDetectPlayer);
  ai.timeToLostTargetWithoutSight = ForBase(table, timeToLostTargetWithoutSight);
  ai.minShootingWait = ForBase(table, minShootingWait);
  ai.maxShootingWait = ForBase(table, maxShootingWait);

  // The gun the AI fires. The two bounds go in as the table has them, never compared.
  kit::ShooterWeapon* gun = ai.Gun();
  if (gun == nullptr) {
    throw engine::MissingReference(soldier.Path() + " has no gun to tune");
  }
  gun->maxDamage = ForBase(table, maxGunDamage);
  gun->minDamage = ForBase(table, minGunDamage);

  // Hit zones by the name of their bone, first match winning. Only the bone named
  // with "Spine1" is the torso; every bone named with "Head" ("HeadTop_End" too) is
  // head; the other zones keep their own multipliers.
  for (kit::DamageReceiver* zone :
       soldier.GetComponentsInChildren<kit::DamageReceiver>(engine::Search::IncludeInactive)) {
    const std::string& bone = zone->Owner().name;
    if (Contains(bone, "Hips")) {
      zone->damageMultiplier = ForBase(table, damage_Hips);
    } else if (Contains(bone, "Spine1")) {
      zone->damageMultiplier = ForBase(table, damage_Spine);
    } else if (Contains(bone, "Head")) {
      zone->damageMultiplier = ForBase(table, damage_Head);
    }
  }
}

} // namespace game
