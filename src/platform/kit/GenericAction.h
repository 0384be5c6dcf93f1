#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"

#include <string>

namespace engine {
class Animator;
}

namespace kit {

// One-off actions of the soldier that are only an animation and an event (open a
// door, plant, wave): pressing `actionButton` of the touch layer, or calling
// TriggerAction, plays the action's animation state on the animator at once and raises
// `onAction` with the state's name. Switched off, it does neither.
class GenericAction : public engine::Component {
public:
  static void Describe(engine::TypeDescription<GenericAction>& d);

  std::string actionButton = "Action";
  std::string actionState = "Action";     // what the button plays
  engine::Ref<engine::Animator> animator; // empty: the one on or under the soldier
  engine::SceneEvent onAction;

  // Plays `state` (the authored action when empty). Nothing while switched off.
  void TriggerAction(std::string state);
  int ActionCount() const { return actions; }
  const std::string& LastAction() const { return last; }

protected:
  void OnUpdate() override;

private:
  int actions = 0;
  std::string last;
};

} // namespace kit
