#include "game/player/ButtonController.h"

#include "game/player/Touch_Pad.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/World.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/touch/TouchInput.h"

namespace game {
namespace {

// The key that stops auto-running: "A", by its character code.
constexpr int kStopAutoRunKey = 97;

} // namespace

void ButtonController::Describe(engine::TypeDescription<ButtonController>& d) {
  d.Field("timePressed", &ButtonController::timePressed);
  d.Field("buttonCollider", &ButtonController::buttonCollider);
  d.Operation("AutoRunning", &ButtonController::AutoRunning);
  d.Operation("DisableAim_OnSpecificJaga", &ButtonController::DisableAim_OnSpecificJaga);
  d.Operation("AimButton", &ButtonController::AimButton);
  d.Operation("ScopeButton", &ButtonController::ScopeButton);
  d.Operation("LongerPressed", &ButtonController::LongerPressed);
  d.Operation("ShorterPressed", &ButtonController::ShorterPressed);
}
REGISTER_COMPONENT(ButtonController);

void ButtonController::OnCreate() {
  Instance = this;
  isAim = false;
}

void ButtonController::OnStart() {
  cc = engine::FindObjectOfType<kit::ThirdPersonController>();
}

void ButtonController::OnUpdate() {
  if (touch::TouchInput::Current().GetKeyDown(kStopAutoRunKey)) {
    isAutoRunning = false;
  }
}

void ButtonController::AutoRunning() {
  isAutoRunning = !isAutoRunning;
  // Running off while lying down: the soldier cannot aim on the move.
  if (isAutoRunning && cc->IsProne()) {
    isAiming = false;
  }
}

// Places in the level where aiming makes no sense switch it off.
void ButtonController::DisableAim_OnSpecificJaga() {
  isAiming = false;
}

void ButtonController::AimButton() {
  isAiming = !isAiming;
  if (isAiming) {
    Touch_Pad::dragPad->OnPlayerAimActivated();
    isAim = true;
  } else {
    Touch_Pad::dragPad->OnPlayerAimDeactivated();
    isAim = false;
  }
}

void ButtonController::ScopeButton() {
  isScopeView = !isScopeView;
}

// A long press on the stance button: lie down or get up.
void ButtonController::LongerPressed() {
  isAiming = false;
  isProning = !isProning;
}

// A short press on the stance button: a slide when running forward on foot, otherwise
// crouch or stand up.
void ButtonController::ShorterPressed() {
  if (cc->forwardInput >= 1.0f && !cc->IsProne() && !cc->IsCrouching()) {
    isSliding = true;
  } else {
    isCrouching = !isCrouching;
  }
  isAiming = false;
}

} // namespace game
