/*
 * Translates touch-layer axes, virtual buttons and keys into calls on the controller, the shooter
 * input, the inventory and the shooter manager. Each method handles one kind of input and keeps no
 * state between calls. Pressed reacts to the moment of going down and suits toggles and single
 * actions; Held reports a lasting state that is passed on at every call, so letting go is passed
 * on too.
 */
#include "platform/kit/KeyboardInputProvider.h"

#include "platform/engine/Time.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/touch/TouchInput.h"

namespace kit {

// An empty key or button name means unbound and is never looked up; either of the two bindings is
// enough.
bool KeyboardInputProvider::Pressed(const std::string& key, const std::string& button) {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  return (!key.empty() && touch.GetKeyDown(key)) || (!button.empty() && touch.GetButtonDown(button));
}

bool KeyboardInputProvider::Held(const std::string& key, const std::string& button) {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  return (!key.empty() && touch.GetKey(key)) || (!button.empty() && touch.GetButton(button));
}

void KeyboardInputProvider::Movement(ShooterInput&, ThirdPersonController& controller) {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  // The forward axis goes first here, the sideways axis second.
  controller.SetMovementInput(touch.GetAxisRaw(verticalAxis), touch.GetAxisRaw(horizontalAxis));
  controller.Sprint(Held(sprintKey, sprintButton));
}

void KeyboardInputProvider::Crouch(ShooterInput&, ThirdPersonController& controller) {
  if (Pressed(crouchKey, crouchButton)) {
    // Prone is cleared before the crouch toggle, so the toggle does not start from a prone
    // soldier; Prone does the mirror image.
    controller.SetProneState(false);
    controller.Crouch();
  }
}

void KeyboardInputProvider::Prone(ShooterInput&, ThirdPersonController& controller) {
  if (Pressed(proneKey, proneButton)) {
    controller.SetCrouchState(false);
    controller.Prone();
  }
}

void KeyboardInputProvider::Slide(ShooterInput&, ThirdPersonController& controller) {
  if (Pressed(slideKey, slideButton)) {
    controller.Slide();
  }
}

void KeyboardInputProvider::Holster(ShooterInput& input, ThirdPersonController&) {
  if (Pressed(holsterKey, holsterButton)) {
    if (Inventory* inventory = input.GetInventory()) {
      inventory->HideOrDrawWeapons();
    }
  }
}

void KeyboardInputProvider::Aim(ShooterInput& input, ThirdPersonController&) {
  input.SetAimHeld(Held(aimKey, aimButton));
}

void KeyboardInputProvider::CameraTurn(ShooterInput& input, ThirdPersonController&) {
  const touch::TouchInput& touch = touch::TouchInput::Current();
  // Scaling by the frame time makes the turn independent of frame rate: at 120 degrees a second
  // and a 0.02 s frame the step is 2.4 degrees, and a half-deflected axis turns 1.2.
  const float step = lookSpeed * static_cast<float>(engine::Time::DeltaTime());
  input.SetCameraTurn(touch.GetAxisRaw(lookHorizontalAxis) * step, touch.GetAxisRaw(lookVerticalAxis) * step);
}

void KeyboardInputProvider::Shot(ShooterInput& input, ThirdPersonController&) {
  input.SetShotHeld(Held("", fireButton));
  // Reloading reacts to the press alone, so holding the key does not ask for it again at each
  // call.
  if (Pressed(reloadKey, reloadButton)) {
    if (ShooterManager* manager = input.Manager()) {
      manager->Reload();
    }
  }
}

} // namespace kit
