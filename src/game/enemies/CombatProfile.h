#pragma once

#include "game/enemies/TuningTable.h"

namespace engine {
class GameObject;
}
namespace kit {
class ShooterAI;
}

namespace game {

// Applies one of the enemies' combat profiles from the per-base tuning table to a
// soldier, at the current base ("CurrentBase", 1-based, read again for each list).
//
// Tuning a soldier writes the profile into its shooter AI, its gun and its hit zones
// once; nothing is ever restored. A base outside a list raises std::out_of_range at
// that list, and a soldier without its AI or without a gun raises MissingReference:
// what was written before stays, the rest of the soldier keeps its authored values and
// the caller is abandoned with it.
class CombatProfile {
public:
  // The ways into the table used by the game.
  // An ordinary enemy: the object that carries its shooter AI.
  static void ApplyNormal(const TuningTable& table, engine::GameObject& soldier);
  // A guard of a special target, given by its shooter AI.
  static void ApplyGuard(const TuningTable& table, kit::ShooterAI& agent);
  // A special target: the object that carries its shooter AI.
  static void ApplyBoss(const TuningTable& table, engine::GameObject& agent);

  // Tunes the soldier that carries `ai` with `profile`. Its gun is the first shooter
  // weapon depth-first from the soldier's object and its hit zones are every damage
  // receiver on the soldier and below it, inactive objects included in both: an enemy
  // that starts switched off is tuned like the others and fights with the same gun and
  // hit zones once it comes on.
  static void Apply(const TuningTable& table, Profile profile, kit::ShooterAI& ai);
  // The same for the shooter AI on `soldier` (MissingReference when it has none).
  static void Apply(const TuningTable& table, Profile profile, engine::GameObject& soldier);
};

} // namespace game
