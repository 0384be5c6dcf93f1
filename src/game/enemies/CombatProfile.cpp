#include "game/enemies/CombatProfile.h"

#include "game/data/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Require.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/DeathMode.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"

#include <string>

namespace game {
namespace {

bool Contains(const std::string& name, const char* word) {
  return name.find(word) != std::string::npos;
}

// One profile's view of the table at the current base.
struct ProfileAtBase {
  const TuningTable& table;
  Profile profile;

  template <class T> T operator()(T CombatSettings::*setting) const {
    return table.At(profile, setting, GetInt(engine::Prefs(), keys::CurrentBase));
  }
};

} // namespace

void CombatProfile::ApplyNormal(const TuningTable& table, engine::GameObject& soldier) {
  Apply(table, Profile::Normal, soldier);
}

void CombatProfile::ApplyGuard(const TuningTable& table, kit::ShooterAI& agent) {
  Apply(table, Profile::Guard, agent);
}

void CombatProfile::ApplyBoss(const TuningTable& table, engine::GameObject& agent) {
  Apply(table, Profile::Boss, agent);
}

void CombatProfile::Apply(const TuningTable& table, Profile profile, engine::GameObject& soldier) {
  Apply(table, profile, engine::Require<kit::ShooterAI>(soldier));
}

// The order of the writes matters: a list that has no entry for the base stops the
// tuning right there, with everything before it already written.
void CombatProfile::Apply(const TuningTable& table, Profile profile, kit::ShooterAI& ai) {
  const ProfileAtBase value{table, profile};
  engine::GameObject& soldier = ai.Owner();

  ai.deathMode = kit::DeathMode::Ragdoll;
  ai.minShootingTime = value(&CombatSettings::minShootingTime);
  ai.maxShootingTime = value(&CombatSettings::maxShootingTime);
  ai.aimSmoothDamp = value(&CombatSettings::aimSmoothDamp);
  ai.maxDistanceToDetect = value(&CombatSettings::maxDistanceToDetectPlayer);
  ai.timeToLostTargetWithoutSight = value(&CombatSettings::timeToLostTargetWithoutSight);
  ai.minShootingWait = value(&CombatSettings::minShootingWait);
  ai.maxShootingWait = value(&CombatSettings::maxShootingWait);

  // The gun the AI fires. The two bounds go in as the table has them, never compared.
  kit::ShooterWeapon* gun = ai.Gun();
  if (gun == nullptr) {
    throw engine::MissingReference(soldier.Path() + " has no gun to tune");
  }
  gun->maxDamage = value(&CombatSettings::maxGunDamage);
  gun->minDamage = value(&CombatSettings::minGunDamage);

  // Hit zones by the name of their bone, first match winning. Only the bone named
  // with "Spine1" is the torso; every bone named with "Head" ("HeadTop_End" too) is
  // head; the other zones keep their own multipliers.
  for (kit::DamageReceiver* zone :
       soldier.GetComponentsInChildren<kit::DamageReceiver>(engine::Search::IncludeInactive)) {
    const std::string& bone = zone->Owner().name;
    if (Contains(bone, "Hips")) {
      zone->damageMultiplier = value(&CombatSettings::damage_Hips);
    } else if (Contains(bone, "Spine1")) {
      zone->damageMultiplier = value(&CombatSettings::damage_Spine);
    } else if (Contains(bone, "Head")) {
      zone->damageMultiplier = value(&CombatSettings::damage_Head);
    }
  }
}

} // namespace game
