/*
 * Describes the fields of one item's spare-round record, with no range set on them.
 */
#include "platform/kit/AmmoEntry.h"

#include "platform/engine/TypeDescription.h"

namespace kit {

void AmmoEntry::Describe(engine::StructDescription<AmmoEntry>& d) {
  d.Field("itemId", &AmmoEntry::itemId);
  d.Field("count", &AmmoEntry::count);
  d.Field("maxCount", &AmmoEntry::maxCount);
}

} // namespace kit
