#pragma once

namespace kit {

class ShooterInput;
class ThirdPersonController;

// Where the player's input comes from. The shooter input runs these steps every frame,
// in this order: Movement, Crouch, Prone, Slide, Holster, Aim, CameraTurn, Shot. Each
// step acts through the kit: the controller's input and actions, the shooter input's
// aim, camera-turn and shot values, the inventory's hide and draw. The kit's own part
// of a step runs around it: the automatic crouch before Crouch, the aim check after
// Aim, the camera turn after CameraTurn, the trigger after Shot.
//
// KeyboardInputProvider (the touch layer's axes, buttons and keys) is the default. The
// game replaces it with its own provider, which may derive from the default or hold it
// and pass steps on.
class InputProvider {
public:
  virtual ~InputProvider() = default;
  // Forward and sideways input and the sprint state of the controller.
  virtual void Movement(ShooterInput&, ThirdPersonController&) {}
  virtual void Crouch(ShooterInput&, ThirdPersonController&) {}
  virtual void Prone(ShooterInput&, ThirdPersonController&) {}
  virtual void Slide(ShooterInput&, ThirdPersonController&) {}
  // Hide or draw the weapons in hand.
  virtual void Holster(ShooterInput&, ThirdPersonController&) {}
  // Whether the aim button is held (ShooterInput::SetAimHeld).
  virtual void Aim(ShooterInput&, ThirdPersonController&) {}
  // How far the camera turns this frame (ShooterInput::SetCameraTurn).
  virtual void CameraTurn(ShooterInput&, ThirdPersonController&) {}
  // Whether the fire button is held (ShooterInput::SetShotHeld), and reloads.
  virtual void Shot(ShooterInput&, ThirdPersonController&) {}
};

} // namespace kit
