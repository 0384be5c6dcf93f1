#pragma once

#include "platform/engine/Json.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class LoadContext;
}

namespace game {

// The enemies' three combat profiles: the ordinary enemies, the guards of a special
// target, the special targets themselves.
enum class Profile { Normal, Guard, Boss };
inline constexpr std::size_t kProfiles = 3;

// Every per-base tuning list, one line each: the type of the setting and its name in a
// profile's settings, then the names scene data authors its normal, guard and boss
// lists under (spelled as the scenes have them, "_gurads" and the mixed endings too).
// The order is the order of the table.
#define COMMANDO_TUNING_LISTS(LIST)                                                                                    \
  LIST(float, maxDistanceToDetectPlayer, "maxDistanceToDetectPlayer", "maxDistanceToDetectPlayer_gurads",              \
       "maxDistanceToDetectPlayer_Boss")                                                                               \
  LIST(float, timeToLostTargetWithoutSight, "timeToLostTargetWithoutSight", "timeToLostTargetWithoutSight_guards",     \
       "timeToLostTargetWithoutSight_Boss")                                                                            \
  LIST(float, minShootingTime, "minShootingTime", "minShootingTime_guards", "minShootingTime_Boss")                    \
  LIST(float, maxShootingTime, "maxShootingTime", "maxShootingTime_guards", "maxShootingTime_Boss")                    \
  LIST(float, minShootingWait, "minShootingWait", "minShootingWait_Guards", "minShootingWait_Boss")                    \
  LIST(float, maxShootingWait, "maxShootingWait", "maxShootingWait_Guards", "maxShootingWait_Boss")                    \
  LIST(int, minGunDamage, "minGunDamage", "minGunDamage_Guards", "minGunDamage_Boss")                                  \
  LIST(int, maxGunDamage, "maxGunDamage", "maxGunDamage_Guards", "maxGunDamage_Boss")                                  \
  LIST(float, aimSmoothDamp, "aimSmoothDamp", "aimSmoothDamp_guards", "aimSmoothDamp_Boss")                            \
  LIST(float, damage_Spine, "damage_Spine", "damage_Spine_Guards", "damage_Spine_Boss")                                \
  LIST(float, damage_Head, "damage_Head", "damage_Head_Guards", "damage_Head_Boss")                                    \
  LIST(float, damage_Hips, "damage_Hips", "damage_Hips_Guards", "damage_Hips_Boss")

// One profile's settings at one base: a row of the table.
struct CombatSettings {
#define COMMANDO_TUNING_SETTING(type, setting, normal, guard, boss) type setting{};
  COMMANDO_TUNING_LISTS(COMMANDO_TUNING_SETTING)
#undef COMMANDO_TUNING_SETTING
};

// One authored list of the table: its name in scene data, and the profile and the
// setting whose value for each base it holds.
struct TuningList {
  std::string_view name;
  Profile profile;
  std::variant<float CombatSettings::*, int CombatSettings::*> setting;
};

// The 36 lists in the order of the table: the twelve of the normal profile, then the
// guards', then the bosses'. The mission's description, its reader, the content check
// and the tests all go by this.
#define COMMANDO_TUNING_LIST_OF(profile, name, setting) TuningList{name, Profile::profile, &CombatSettings::setting},
#define COMMANDO_TUNING_NORMAL(type, setting, normal, guard, boss) COMMANDO_TUNING_LIST_OF(Normal, normal, setting)
#define COMMANDO_TUNING_GUARD(type, setting, normal, guard, boss) COMMANDO_TUNING_LIST_OF(Guard, guard, setting)
#define COMMANDO_TUNING_BOSS(type, setting, normal, guard, boss) COMMANDO_TUNING_LIST_OF(Boss, boss, setting)
inline constexpr TuningList kTuningLists[] = {COMMANDO_TUNING_LISTS(COMMANDO_TUNING_NORMAL) COMMANDO_TUNING_LISTS(
    COMMANDO_TUNING_GUARD) COMMANDO_TUNING_LISTS(COMMANDO_TUNING_BOSS)};
#undef COMMANDO_TUNING_BOSS
#undef COMMANDO_TUNING_GUARD
#undef COMMANDO_TUNING_NORMAL
#undef COMMANDO_TUNING_LIST_OF
inline constexpr std::size_t kTuningListCount = std::size(kTuningLists);

// The per-base tuning table behind the mission's 36 authored lists: a row of the three
// profiles' settings per base, row b - 1 for base b ("CurrentBase", 1-based). Each list
// keeps the number of entries it was authored with, so a list that is shorter than the
// others has no value for the bases past its end.
class TuningTable {
public:
  // The list scene data names `name`, or nullptr.
  static const TuningList* Find(std::string_view name);
  // The list of `profile` that holds `setting`.
  template <class T> static const TuningList& ListOf(Profile profile, T CombatSettings::*setting) {
    for (const TuningList& list : kTuningLists) {
      if (list.profile == profile && list.setting == decltype(list.setting)(setting)) {
        return list;
      }
    }
    return NoSuchList();
  }

  // Reads `list` from scene data: one entry per base, in base order.
  void Read(const TuningList& list, const engine::Json& values, engine::LoadContext& context);
  // Sets `list` to `values`, one per base, as scene data would (the type must be the
  // setting's).
  template <class T> void Set(const TuningList& list, const std::vector<T>& values) {
    const auto* setting = std::get_if<T CombatSettings::*>(&list.setting);
    if (setting == nullptr) {
      WrongType(list);
    }
    Resize(list, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      rows[i][Index(list.profile)].** setting = values[i];
    }
  }

  // The number of bases `list` has an entry for.
  std::size_t Entries(const TuningList& list) const { return entries[Position(list)]; }
  // The value of `setting` in `profile` for `base`. A base the list has no entry for
  // (0 and below too) raises std::out_of_range naming the list.
  template <class T> T At(Profile profile, T CombatSettings::*setting, long long base) const {
    const TuningList& list = ListOf(profile, setting);
    CheckBase(list, base);
    return rows[static_cast<std::size_t>(base - 1)][Index(profile)].*setting;
  }

private:
  static std::size_t Index(Profile profile) { return static_cast<std::size_t>(profile); }
  static std::size_t Position(const TuningList& list) { return static_cast<std::size_t>(&list - kTuningLists); }
  [[noreturn]] static const TuningList& NoSuchList();
  [[noreturn]] static void WrongType(const TuningList& list);
  void Resize(const TuningList& list, std::size_t count);
  void CheckBase(const TuningList& list, long long base) const;

  std::vector<std::array<CombatSettings, kProfiles>> rows;
  std::array<std::size_t, kTuningListCount> entries{};
};

} // namespace game
