/*
 * Plays an animation state and raises an event, from a button press checked each frame or from a
 * direct call to TriggerAction. Both ways run through TriggerAction, which also keeps the count
 * and the name of the last action.
 */
#include "platform/kit/GenericAction.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"
#include "platform/touch/TouchInput.h"

namespace kit {

void GenericAction::Describe(engine::TypeDescription<GenericAction>& d) {
  d.Field("actionButton", &GenericAction::actionButton);
  d.Field("actionState", &GenericAction::actionState);
  d.Field("animator", &GenericAction::animator);
  d.Field("onAction", &GenericAction::onAction);
  d.Operation("TriggerAction", &GenericAction::TriggerAction);
}
REGISTER_COMPONENT(GenericAction);

void GenericAction::TriggerAction(std::string state) {
  if (!IsActiveAndEnabled()) {
    return;
  }
  if (state.empty()) {
    state = actionState;
  }
  // A missing or disabled animator, or one without a controller, skips only the animation; the
  // action is still counted and its event raised.
  engine::Animator* a = animator ? animator.Get() : Owner().GetComponentInChildren<engine::Animator>();
  if (a != nullptr && a->IsActiveAndEnabled() && a->controller) {
    a->Play(state);
  }
  ++actions;
  last = state;
  onAction.Invoke(engine::ArgValue{state});
}

void GenericAction::OnUpdate() {
  if (!actionButton.empty() && touch::TouchInput::Current().GetButtonDown(actionButton)) {
    TriggerAction(actionState);
  }
}

} // namespace kit
