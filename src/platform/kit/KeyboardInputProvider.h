#pragma once

#include "platform/kit/InputProvider.h"

#include <string>

namespace kit {

// The kit's own input: the touch-control layer's raw "Horizontal" and "Vertical" axes,
// its virtual buttons (held by on-screen buttons) and the keys of the keyboard.
//   movement   the two axes; sprint while `sprintKey` or `sprintButton` is held
//   crouch     `crouchKey`/`crouchButton` pressed: prone ends and crouching toggles
//   prone      `proneKey`/`proneButton` pressed: crouching ends and prone toggles
//   slide      `slideKey`/`slideButton` pressed: the controller slides if it can
//   holster    `holsterKey`/`holsterButton` pressed: hide, else draw, the weapons
//   aim        `aimButton` or `aimKey` held
//   camera     the look axes, times `lookSpeed` degrees a second
//   shot       `fireButton` held; `reloadKey` pressed reloads
class KeyboardInputProvider : public InputProvider {
public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string lookHorizontalAxis = "LookHorizontal";
  std::string lookVerticalAxis = "LookVertical";
  float lookSpeed = 120.0f;
  std::string sprintKey = "LeftShift", sprintButton = "Sprint";
  std::string crouchKey = "C", crouchButton = "Crouch";
  std::string proneKey = "Z", proneButton = "Prone";
  std::string slideKey = "X", slideButton = "Slide";
  std::string holsterKey = "H", holsterButton = "Holster";
  std::string aimKey = "LeftAlt", aimButton = "LT";
  std::string fireButton = "RT";
  std::string reloadKey = "R", reloadButton = "Reload";

  void Movement(ShooterInput& input, ThirdPersonController& controller) override;
  void Crouch(ShooterInput& input, ThirdPersonController& controller) override;
  void Prone(ShooterInput& input, ThirdPersonController& controller) override;
  void Slide(ShooterInput& input, ThirdPersonController& controller) override;
  void Holster(ShooterInput& input, ThirdPersonController& controller) override;
  void Aim(ShooterInput& input, ThirdPersonController& controller) override;
  void CameraTurn(ShooterInput& input, ThirdPersonController& controller) override;
  void Shot(ShooterInput& input, ThirdPersonController& controller) override;

private:
  static bool Pressed(const std::string& key, const std::string& button);
  static bool Held(const std::string& key, const std::string& button);
};

} // namespace kit
