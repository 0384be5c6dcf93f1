/*
 * Polls the touch-control layer once per frame and turns named button presses into calls on the
 * scene's ButtonController, which holds the resulting flags. The keys are tested independently, so
 * several can act in one frame. Aiming is the one action that may also react to a release,
 * depending on the stored "AimMode". Switching guns goes past the controller and presses an
 * on-screen button instead.
 */
#include "game/player/ButtonKeys.h"

#include "game/data/PrefKeys.h"
#include "game/player/ButtonController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/ui/Button.h"
#include "platform/touch/TouchInput.h"

namespace game {
namespace {

// "AimMode" 1: the aim key or button aims while held; otherwise each press toggles.
constexpr int kAimWhileHeld = 1;

} // namespace

void ButtonKeys::Describe(engine::TypeDescription<ButtonKeys>& d) {
  d.Field("aimButton", &ButtonKeys::aimButton);
  d.Field("crouchButton", &ButtonKeys::crouchButton);
  d.Field("proneButton", &ButtonKeys::proneButton);
  d.Field("autoRunButton", &ButtonKeys::autoRunButton);
  d.Field("holsterButton", &ButtonKeys::holsterButton);
  d.Field("scopeButton", &ButtonKeys::scopeButton);
  d.Field("switchGunButton", &ButtonKeys::switchGunButton);
  d.Field("gunButtons", &ButtonKeys::gunButtons);
}
REGISTER_COMPONENT(ButtonKeys);

void ButtonKeys::OnUpdate() {
  ButtonController* controls = ButtonController::Instance.Get();
  if (controls == nullptr) {
    return;
  }
  const touch::TouchInput& layer = touch::TouchInput::Current();
  if (GetInt(engine::Prefs(), keys::AimMode) == kAimWhileHeld) {
    // Aims from the press to the release, whatever turned aiming off in between.
    if (layer.GetButtonDown(aimButton) != layer.GetButtonUp(aimButton) &&
        layer.GetButtonDown(aimButton) != controls->isAiming) {
      // Called only when the press or release disagrees with `isAiming`. A press while already
      // aiming, or a release after aiming was ended elsewhere, does nothing; a press and release
      // in the same frame cancel out.
      controls->AimButton();
    }
  } else if (layer.GetButtonDown(aimButton)) {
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
    // Only raised here, never lowered: the flag is a request that its reader consumes.
    controls->IsHidingWeapon = true;
  }
  if (layer.GetButtonDown(scopeButton)) {
    controls->ScopeButton();
  }
  if (layer.GetButtonDown(switchGunButton)) {
    SwitchGun();
  }
}

void ButtonKeys::SwitchGun() {
  for (const auto& object : gunButtons) {
    // The order matters: the reference and the child count are checked before child 0 is read.
    if (!object || !object->ActiveInHierarchy() || object->ChildCount() == 0 || object->Child(0).ActiveSelf()) {
      continue;
    }
    engine::Button* button = object->GetComponent<engine::Button>();
    if (button != nullptr && button->IsInteractable()) {
      button->Press();
      // Stops at the first gun pressed, so one key press switches once even if the press changes
      // the highlights.
      return;
    }
  }
}

} // namespace game
