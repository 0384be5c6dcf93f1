/*
 * Exposes the finger events as scene data fields that calls can be bound to. The handlers invoke
 * them without arguments, so the pointer's position and id are not passed on.
 */
#include "platform/engine/ui/PointerEvents.h"

#include "platform/engine/TypeDescription.h"

namespace engine {

void PointerEvents::Describe(TypeDescription<PointerEvents>& d) {
  d.Field("onPointerDown", &PointerEvents::onPointerDown);
  d.Field("onPointerUp", &PointerEvents::onPointerUp);
  d.Field("onClick", &PointerEvents::onClick);
  d.Field("onBeginDrag", &PointerEvents::onBeginDrag);
  d.Field("onDrag", &PointerEvents::onDrag);
  d.Field("onEndDrag", &PointerEvents::onEndDrag);
  d.Field("onPointerEnter", &PointerEvents::onPointerEnter);
  d.Field("onPointerExit", &PointerEvents::onPointerExit);
}
REGISTER_COMPONENT(PointerEvents);

} // namespace engine
