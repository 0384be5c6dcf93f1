/*
 * Turns touch input and the flags of the on-screen buttons into orders for the kit's character
 * controller and shooter input. Each control has its own method, and those that need
 * ButtonController look it up afresh and cope when there is none. The crouch, prone, slide and
 * holster flags are requests, cleared here once handled, while the auto-run and aim flags are
 * states that are only read. A swipe spans several calls, so its start point and finger are kept
 * between them.
 */
#include "game/kit/TouchButtonProvider.h"

#include "game/kit/VariablesController.h"
#include "game/player/ButtonController.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/Log.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/touch/TouchInput.h"

#include <cmath>

namespace game {
namespace {

const char* const kHorizontalAxis = "Horizontal";
const char* const kVerticalAxis = "Vertical";

} // namespace

void TouchButtonProvider::Movement(kit::ShooterInput&, kit::ThirdPersonController& controller) {
  ButtonController* buttons = ButtonController::Instance.Get();
  if (buttons == nullptr) {
    return;
  }
  const touch::TouchInput& touch = touch::TouchInput::Current();
  const float horizontal = touch.GetAxisRaw(kHorizontalAxis);
  const float vertical = touch.GetAxisRaw(kVerticalAxis);
  if (buttons->isAutoRunning) {
    controller.SetMovementInput(1.0f, horizontal);
    // Crouched or lying down, auto-run keeps the soldier's pace.
    if (!controller.IsProne() && !controller.IsCrouching()) {
      controller.Sprint(true);
    }
  } else {
    controller.SetMovementInput(vertical, horizontal);
    controller.Sprint(false);
  }
  // Has to follow the branches: with auto-run off, Sprint(false) is given on every call, and a
  // swipe's Sprint(true) must come after it.
  SwipeToSprint(controller, vertical);
}

// With the stick pushed all the way forward, a long swipe up or down the screen gets
// the soldier up and running.
void TouchButtonProvider::SwipeToSprint(kit::ThirdPersonController& controller, float vertical) {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  if (touch.TouchCount() == 0) {
    // Every finger is off the screen: the next finger starts a swipe of its own.
    swipeStart.reset();
    return;
  }
  // Both the raw stick value and the controller's own forward input must be full; otherwise the
  // swipe is not measured, but its start is kept.
  if (vertical < 1.0f || controller.forwardInput < 1.0f) {
    return;
  }
  const engine::Touch& finger = touch.GetTouch(touch.TouchCount() - 1);
  if (finger.phase == engine::TouchPhase::Began) {
    swipeStart = finger.position;
    // The id ties the start point to its finger, because the last place in the touch list can pass
    // to another finger.
    swipeFinger = finger.id;
    return;
  }
  if (finger.phase != engine::TouchPhase::Moved || !swipeStart || finger.id != swipeFinger) {
    return;
  }
  // Measured from where the finger went down, not from the last call, so slow swipes add up: from
  // y 300 to y 420 gives -120, whose absolute value passes a threshold of 100.
  const float travel = swipeStart->y - finger.position.y;
  if (std::abs(travel) > SwipeThreshold(controller)) {
    engine::Log::Info("Sprint Started");
    controller.Sprint(true);
    controller.SetCrouchState(false);
    controller.SetProneState(false);
  }
}

float TouchButtonProvider::SwipeThreshold(const kit::ThirdPersonController& controller) {
  const VariablesController* variables = VariablesController::Instance.Get();
  if (controller.IsProne()) {
    return variables != nullptr ? variables->touchSensitivityProne : kDefaultProneSwipe;
  }
  if (controller.IsCrouching()) {
    return variables != nullptr ? variables->touchSensitivityCrouch : kDefaultCrouchSwipe;
  }
  return variables != nullptr ? variables->touchSensitivityWalk : kDefaultWalkSwipe;
}

void TouchButtonProvider::Crouch(kit::ShooterInput&, kit::ThirdPersonController& controller) {
  ButtonController* buttons = ButtonController::Instance.Get();
  if (buttons == nullptr || !buttons->isCrouching) {
    return;
  }
  // Cleared before acting, so one request gives one Crouch() call instead of repeating on later
  // calls.
  buttons->isCrouching = false;
  controller.SetProneState(false);
  controller.Crouch();
}

void TouchButtonProvider::Prone(kit::ShooterInput&, kit::ThirdPersonController& controller) {
  ButtonController* buttons = ButtonController::Instance.Get();
  if (buttons == nullptr || !buttons->isProning) {
    return;
  }
  buttons->isProning = false;
  controller.SetCrouchState(false);
  controller.Prone();
}

void TouchButtonProvider::Slide(kit::ShooterInput&, kit::ThirdPersonController& controller) {
  ButtonController* buttons = ButtonController::Instance.Get();
  if (buttons == nullptr) {
    return;
  }
  // A request that comes without full forward input, or when the controller cannot slide, is
  // dropped rather than kept for later.
  if (controller.forwardInput >= 1.0f && buttons->isSliding && controller.CanSlide()) {
    controller.Slide();
  }
  // A slide is asked for one frame only.
  buttons->isSliding = false;
}

void TouchButtonProvider::Holster(kit::ShooterInput& input, kit::ThirdPersonController&) {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  // Empty names are skipped, so an unset key or button is not queried.
  const bool ownInput = (!keys.holsterKey.empty() && touch.GetKeyDown(keys.holsterKey)) ||
                        (!keys.holsterButton.empty() && touch.GetButtonDown(keys.holsterButton));
  ButtonController* buttons = ButtonController::Instance.Get();
  const bool requested = buttons != nullptr && buttons->IsHidingWeapon;
  if (!ownInput && !requested) {
    return;
  }
  // Cleared even when the key or button caused this call, so both together change the weapons
  // once, not again on the next call.
  if (buttons != nullptr) {
    buttons->IsHidingWeapon = false;
  }
  if (kit::Inventory* inventory = input.GetInventory()) {
    inventory->HideOrDrawWeapons();
  }
}

void TouchButtonProvider::Aim(kit::ShooterInput& input, kit::ThirdPersonController&) {
  const ButtonController* buttons = ButtonController::Instance.Get();
  // Written on every call, so the aim is released when ButtonController is gone.
  input.SetAimHeld(buttons != nullptr && buttons->isAiming);
}

void TouchButtonProvider::CameraTurn(kit::ShooterInput& input, kit::ThirdPersonController&) {
  Touch_Pad* pad = Touch_Pad::dragPad.Get();
  if (pad == nullptr) {
    // Without a pad the turn is set to zero, so the last drag's values do not stay in the input.
    input.SetCameraTurn(0.0f, 0.0f);
    return;
  }
  const float horizontal = pad->HorizontalValue();
  const float vertical = pad->VerticalValue();
  input.SetCameraTurn(horizontal, vertical);
}

void TouchButtonProvider::Shot(kit::ShooterInput& input, kit::ThirdPersonController& controller) {
  keys.Shot(input, controller);
}

} // namespace game
