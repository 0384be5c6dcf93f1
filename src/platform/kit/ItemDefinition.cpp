/*
 * Registers the item definition component and binds its fields to the names under which the
 * engine's type description knows them; it has no other behaviour.
 */
#include "platform/kit/ItemDefinition.h"

#include "platform/engine/TypeDescription.h"

namespace kit {

void ItemDefinition::Describe(engine::TypeDescription<ItemDefinition>& d) {
  d.Field("id", &ItemDefinition::id);
  d.Field("weapon", &ItemDefinition::weapon);
  d.Field("equipArea", &ItemDefinition::equipArea);
  d.Field("handler", &ItemDefinition::handler);
  d.Field("description", &ItemDefinition::description);
}
REGISTER_COMPONENT(ItemDefinition);

} // namespace kit
