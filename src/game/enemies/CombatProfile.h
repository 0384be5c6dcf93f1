#pragma once

#include <vector>

namespace engine {
class GameObject;
}
namespace kit {
class ShooterAI;
}

namespace game {

class GameManager;

// One of the enemies' three combat profiles (the ordinary enemies, the guards of a
// special target, the special targets themselves): the twelve lists of the mission's
// per-base tuning table on GameManager that it reads. Each list holds the value for
// base b ("CurrentBase", 1-based) at entry b - 1.
//
// Tuning a soldier writes the profile into its shooter AI, its gun and its hit zones
// once; nothing is ever restored. A base outside a list raises std::out_of_range at
// that list, and a soldier without its AI or without a gun raises MissingReference:
// what was written before stays, the rest of the soldier keeps its authored values and
// the caller is abandoned with it.
class CombatProfile {
public:
  // One list of the table, with its name for the debug log.
  template <class T> struct List {
    const char* name;
    std::vector<T> GameManager::*entries;
  };

  List<float> maxDistanceToDetectPlayer;
  List<float> timeToLostTargetWithoutSight;
  List<float> minShootingTime;
  List<float> maxShootingTime;
  List<float> minShootingWait;
  List<float> maxShootingWait;
  List<int> minGunDamage;
  List<int> maxGunDamage;
  List<float> aimSmoothDamp;
  List<float> damage_Spine;
  List<float> damage_Head;
  List<float> damage_Hips;

  static const CombatProfile& Normal();
  static const CombatProfile& Guard();
  static const CombatProfile& Boss();

  // The ways into the table used by the game, all reading the lists of
  // GameManager::Instance (MissingReference when the scene has none).
  // An ordinary enemy: the object that carries its shooter AI.
  static void ApplyNormal(engine::GameObject& soldier);
  // A guard of a special target, given by its shooter AI.
  static void ApplyGuard(kit::ShooterAI& agent);
  // A special target: the object that carries its shooter AI.
  static void ApplyBoss(engine::GameObject& agent);

  // Tunes the soldier that carries `ai` from `table` at the current base. Its gun is
  // the first shooter weapon depth-first from the soldier's object and its hit zones
  // are every damage receiver on the soldier and below it, inactive objects included
  // in both: an enemy that starts switched off is tuned like the others and fights
  // with the same gun and hit zones once it comes on.
  void ApplyTo(const GameManager& table, kit::ShooterAI& ai) const;
  // The same for the shooter AI on `soldier` (MissingReference when it has none).
  void ApplyTo(const GameManager& table, engine::GameObject& soldier) const;
};

} // namespace game
