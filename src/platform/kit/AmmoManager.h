#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/kit/AmmoEntry.h"

#include <vector>

namespace kit {

// The soldier's pouch: spare rounds per item identifier. A gun in the soldier's hand
// whose item has an entry here reloads from it (ShooterWeapon::ammoManager); guns
// without an entry use their own reserve. Switching the component off (the mission
// does it during cut-scenes) keeps the counts.
class AmmoManager : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AmmoManager>& d);

  std::vector<AmmoEntry> ammo;

  bool Has(int itemId) const { return Find(itemId) != nullptr; }
  int Count(int itemId) const;
  // Adds rounds (up to the entry's maximum), making an entry when there is none.
  void AddAmmo(int itemId, int amount);
  // Takes up to `wanted` rounds; returns how many it gave.
  int TakeAmmo(int itemId, int wanted);

  AmmoEntry* Find(int itemId);
  const AmmoEntry* Find(int itemId) const;
};

} // namespace kit
