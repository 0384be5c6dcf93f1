/*
 * Describes the two scene data fields that UiFocus reads to choose the first control and to answer
 * the back key.
 */
#include "platform/engine/ui/UiNavigation.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiControl.h"

namespace engine {

void UiNavigation::Describe(TypeDescription<UiNavigation>& d) {
  d.Field("firstSelected", &UiNavigation::firstSelected);
  d.Field("backButtons", &UiNavigation::backButtons);
}
REGISTER_COMPONENT(UiNavigation);

} // namespace engine
