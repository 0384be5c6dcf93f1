#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace game {

// The gameplay buttons on the keyboard and the gamepad: each frame, a virtual button of
// the touch-control layer pressed down (the key bindings name them) does what tapping
// its on-screen button does on the scene's ButtonController. The names are authored.
class ButtonKeys : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ButtonKeys>& d);

  std::string aimButton = "Aim";         // AimButton
  std::string crouchButton = "Crouch";   // ShorterPressed: crouch, or slide when running
  std::string proneButton = "Prone";     // LongerPressed
  std::string autoRunButton = "Sprint";  // AutoRunning
  std::string holsterButton = "Holster"; // IsHidingWeapon
  std::string scopeButton = "Scope";     // ScopeButton
  // Switching guns taps the gun button of the gun not in hand: the first of
  // `gunButtons` that is shown, can be tapped and has its highlight (child 0) off.
  std::string switchGunButton = "SwitchGun";
  std::vector<engine::Ref<engine::GameObject>> gunButtons;

protected:
  void OnUpdate() override;

private:
  void SwitchGun();
};

} // namespace game
