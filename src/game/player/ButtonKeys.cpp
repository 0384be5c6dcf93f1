#include "game/player/ButtonKeys.h"

#include "game/player/ButtonController.h"
#include "platform/touch/TouchInput.h"

namespace game {

void ButtonKeys::Describe(engine::TypeDescription<ButtonKeys>& d) {
  d.Field("aimButton", &ButtonKeys::aimButton);
  d.Field("crouchButton", &ButtonKeys::crouchButton);
  d.Field("proneButton", &ButtonKeys::proneButton);
  d.Field("autoRunButton", &ButtonKeys::autoRunButton);
  d.Field("holsterButton", &ButtonKeys::holsterButton);
  d.Field("scopeButton", &ButtonKeys::scopeButton);
}
REGISTER_COMPONENT(ButtonKeys);

void ButtonKeys::OnUpdate() {
  ButtonController* controls = ButtonController::Instance.Get();
  if (controls == nullptr) {
    return;
  }
  const touch::TouchInput& layer = touch::TouchInput::Current();
  if (layer.GetButtonDown(aimButton)) {
    controls->AimButton();
  }
  if (layer.GetButtonDown(crouchButton)) {
    controls->ShorterPressed();
  }
  if (layer.GetButtonDown(proneButton)) {
    controls->LongerPressed();
  }
  if (layer.GetButtonDown(autoRunButton)) {
    controls->AutoRunning();
  }
  if (layer.GetButtonDown(holsterButton)) {
    controls->IsHidingWeapon = true;
  }
  if (layer.GetButtonDown(scopeButton)) {
    controls->ScopeButton();
  }
}

} // namespace game
