#pragma once

#include "platform/kit/InputProvider.h"
#include "platform/kit/KeyboardInputProvider.h"

#include <glm/glm.hpp>
#include <optional>

namespace game {

// The player's input on a phone: the gameplay buttons (the scene's ButtonController)
// and the look pad take the place of keys and sticks in the kit's input steps.
//   movement   the touch layer's "Horizontal" and "Vertical" axes, or forward at full
//              speed while auto-running; a long vertical swipe sprints
//   crouch, prone, slide, holster   the button controller's one-frame requests
//   aim        `isAiming` held
//   camera     the look pad's drag, once per drag
//   shot       the kit's fire button and reload key
// Without a button controller the movement is left as it was and no request is read.
class TouchButtonProvider : public kit::InputProvider {
public:
  // Swipe distances in pixels by stance, when the scene has no VariablesController.
  static constexpr float kDefaultProneSwipe = 300.0f;
  static constexpr float kDefaultCrouchSwipe = 200.0f;
  static constexpr float kDefaultWalkSwipe = 100.0f;

  void Movement(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void Crouch(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void Prone(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void Slide(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void Holster(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void Aim(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void CameraTurn(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;
  void Shot(kit::ShooterInput& input, kit::ThirdPersonController& controller) override;

  // The kit's own input: its holster key and button, its fire button and reload key.
  kit::KeyboardInputProvider keys;

private:
  void SwipeToSprint(kit::ThirdPersonController& controller, float vertical);
  static float SwipeThreshold(const kit::ThirdPersonController& controller);

  // Where the finger of the current swipe came down, and which finger it is.
  std::optional<glm::vec2> swipeStart;
  int swipeFinger = -1;
};

} // namespace game
