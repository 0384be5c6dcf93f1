/*
 * Keeps spare rounds in a plain list that counting, adding and taking all search through Find, so
 * the first entry wins if an identifier appears twice.
 */
#include "platform/kit/AmmoManager.h"

#include "platform/engine/TypeDescription.h"

#include <algorithm>

namespace kit {

void AmmoManager::Describe(engine::TypeDescription<AmmoManager>& d) {
  d.Field("ammo", &AmmoManager::ammo);
}
REGISTER_COMPONENT(AmmoManager);

AmmoEntry* AmmoManager::Find(int itemId) {
  for (AmmoEntry& e : ammo) {
    if (e.itemId == itemId) {
      return &e;
    }
  }
  return nullptr;
}

const AmmoEntry* AmmoManager::Find(int itemId) const {
  return const_cast<AmmoManager*>(this)->Find(itemId);
}

int AmmoManager::Count(int itemId) const {
  const AmmoEntry* e = Find(itemId);
  return e != nullptr ? e->count : 0;
}

void AmmoManager::AddAmmo(int itemId, int amount) {
  AmmoEntry* e = Find(itemId);
  if (e == nullptr) {
    ammo.push_back(AmmoEntry{itemId, 0, 999});
    e = &ammo.back();
  }
  // A negative amount removes rounds, down to zero. A negative maximum is treated as 0, because
  // clamp needs its bounds in order.
  e->count = std::clamp(e->count + amount, 0, std::max(e->maxCount, 0));
}

int AmmoManager::TakeAmmo(int itemId, int wanted) {
  AmmoEntry* e = Find(itemId);
  if (e == nullptr || wanted <= 0) {
    return 0;
  }
  // With 5 rounds left and 30 wanted, this gives 5; a negative count gives none.
  const int given = std::min(wanted, std::max(e->count, 0));
  e->count -= given;
  return given;
}

} // namespace kit
