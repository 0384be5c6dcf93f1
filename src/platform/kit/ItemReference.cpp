/*
 * Binds the three fields of an item reference to their names in the engine's struct description.
 */
#include "platform/kit/ItemReference.h"

#include "platform/engine/TypeDescription.h"

namespace kit {

void ItemReference::Describe(engine::StructDescription<ItemReference>& d) {
  d.Field("id", &ItemReference::id);
  d.Field("amount", &ItemReference::amount);
  d.Field("autoEquip", &ItemReference::autoEquip);
}

} // namespace kit
