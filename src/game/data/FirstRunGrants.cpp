/*
 * Seeds an empty preference store from two fixed lists, each behind its own guard. A guard reads
 * keys that its own list fills, so once a list is written the next call finds them set and returns
 * false. Both lists go through one writer, which can report the writes to a sink.
 */
#include "game/data/FirstRunGrants.h"

#include "game/data/PrefKeys.h"
#include "game/data/SoldierCatalogue.h"

namespace game {

namespace {

void WriteAll(engine::PrefStore& store, const std::vector<PrefWrite>& writes,
              const FirstRunGrants::WriteSink& onWrite) {
  for (const PrefWrite& write : writes) {
    write.ApplyTo(store);
    // Calling an empty std::function throws, and the default sink is empty.
    if (onWrite) {
      onWrite(write);
    }
  }
}

} // namespace

const std::vector<PrefWrite>& FirstRunGrants::GunGrants() {
  static const std::vector<PrefWrite> grants{
      {std::string(keys::GunSelected_1.text), "AK5"},
      {std::string(keys::GunSelected_2.text), "COLT"},
      {std::string(keys::PlayerAvatar.text), 7},
      {"AK5Lock", 1},
      {"AK51Lock", 1},
      {"COLTLock", 1},
      {"COLT1Lock", 1},
      {"AK471Lock", 1},
      {"FAMAS1Lock", 1},
      {"M41Lock", 1},
      {"MP51Lock", 1},
      {"L961Lock", 1},
      {"M821Lock", 1},
      {"BENELLI1Lock", 1},
      {"M8701Lock", 1},
  };
  return grants;
}

const std::vector<PrefWrite>& FirstRunGrants::CharacterGrants() {
  static const std::vector<PrefWrite> grants{
      {std::string(keys::PlayerCharacter.text), std::string(SoldierCatalogue::FirstRunSoldier)},
      {LockKey(SoldierCatalogue::FirstRunSoldier), 1},
  };
  return grants;
}

bool FirstRunGrants::ApplyGunGrants(engine::PrefStore& store, const WriteSink& onWrite) {
  // One empty slot is enough to write the whole list: with "M4" in the first slot and nothing in
  // the second, the first becomes "AK5" and the avatar goes back to 7.
  if (!GetString(store, keys::GunSelected_1).empty() && !GetString(store, keys::GunSelected_2).empty()) {
    return false;
  }
  WriteAll(store, GunGrants(), onWrite);
  return true;
}

bool FirstRunGrants::ApplyCharacterGrants(engine::PrefStore& store, const WriteSink& onWrite) {
  if (!GetString(store, keys::PlayerCharacter).empty()) {
    return false;
  }
  WriteAll(store, CharacterGrants(), onWrite);
  return true;
}

void FirstRunGrants::Apply(engine::PrefStore& store, const WriteSink& onWrite) {
  ApplyGunGrants(store, onWrite);
  ApplyCharacterGrants(store, onWrite);
}

} // namespace game
