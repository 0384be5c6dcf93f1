#pragma once

#include <functional>
#include <vector>

#include "game/data/PrefWrite.h"
#include "platform/engine/PrefStore.h"

namespace game {

// The loadout and first unlocks that the loadout menu writes on a fresh install: the gun
// grants while either selected-gun key is empty, the character grants while
// "PlayerCharacter" is empty. Each list is written in its order.
class FirstRunGrants {
public:
  // Told of each write right after the store has taken it.
  using WriteSink = std::function<void(const PrefWrite&)>;

  // "GunSelected_1" = "AK5", "GunSelected_2" = "COLT", "PlayerAvatar" = 7, then 1 into
  // the unlock keys of the first guns and camouflage variants.
  static const std::vector<PrefWrite>& GunGrants();
  // "PlayerCharacter" = "Male1", "Male1Lock" = 1.
  static const std::vector<PrefWrite>& CharacterGrants();

  // Write the gun grants when "GunSelected_1" or "GunSelected_2" is empty; true if written.
  static bool ApplyGunGrants(engine::PrefStore& store, const WriteSink& onWrite = {});
  // Write the character grants when "PlayerCharacter" is empty; true if written.
  static bool ApplyCharacterGrants(engine::PrefStore& store, const WriteSink& onWrite = {});
  // Both, the gun grants first.
  static void Apply(engine::PrefStore& store, const WriteSink& onWrite = {});
};

} // namespace game
