/*
 * Schedules a named delayed call on press and cancels it on release or when the pointer leaves.
 * `held` records whether that call ran, which decides if the release counts as a click.
 */
#include "game/player/LongPressEventTrigger.h"

#include "platform/engine/TypeDescription.h"

namespace game {
namespace {

// Scheduling and cancelling must use the same name.
constexpr const char* kLongPressCall = "OnLongPress";

} // namespace

void LongPressEventTrigger::Describe(engine::TypeDescription<LongPressEventTrigger>& d) {
  d.Field("holdTime", &LongPressEventTrigger::holdTime);
  d.Field("onClick", &LongPressEventTrigger::onClick);
  d.Field("onLongPress", &LongPressEventTrigger::onLongPress);
}
REGISTER_COMPONENT(LongPressEventTrigger);

void LongPressEventTrigger::OnPointerDown(const engine::PointerEvent&) {
  held = false;
  CallLater(kLongPressCall, holdTime, [this] { OnLongPress(); });
}

void LongPressEventTrigger::OnPointerUp(const engine::PointerEvent&) {
  CancelCall(kLongPressCall);
  if (!held) {
    onClick.Invoke();
  }
}

void LongPressEventTrigger::OnPointerExit(const engine::PointerEvent&) {
  // Leaves `held` alone, so sliding off after the long press has fired still gives no click on
  // release.
  CancelCall(kLongPressCall);
}

void LongPressEventTrigger::OnLongPress() {
  held = true;
  onLongPress.Invoke();
}

} // namespace game
