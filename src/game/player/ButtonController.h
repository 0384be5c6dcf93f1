#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kit {
class ThirdPersonController;
}

namespace game {

// The state of the gameplay buttons (aim, crouch, prone, slide, auto-run, holster) as
// plain flags. The shooter kit's player input reads them in place of hardware input:
// `isAiming` and `isAutoRunning` are held states, while `isCrouching`, `isProning`,
// `isSliding` and `IsHidingWeapon` are requests that the kit consumes in one frame.
class ButtonController : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ButtonController>& d);

  // The scene's button controller, and whether the aim button switched aiming on (back
  // to false with the scene).
  static inline engine::ClassWide<engine::Ref<ButtonController>> Instance;
  static inline engine::ClassWide<bool> isAim{false};

  float timePressed = 0.0f;                       // not used
  engine::Ref<engine::GameObject> buttonCollider; // not used
  bool isAutoRunning = false;
  bool isProning = false;
  bool isCrouching = false;
  bool isSliding = false;
  bool isAiming = false;
  bool isScopeView = false;    // toggled by the scope button; nothing reads it
  bool isAutoShooting = false; // not used: automatic fire belongs to the mission
  // The player's controller, found when the scene starts.
  engine::Ref<kit::ThirdPersonController> cc;
  // Asks the kit to holster or draw the weapon in hand.
  bool IsHidingWeapon = false;

  // Bound to the gameplay buttons in scene data.
  void AutoRunning();
  void DisableAim_OnSpecificJaga();
  void AimButton();
  void ScopeButton();
  void LongerPressed();
  void ShorterPressed();

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

} // namespace game
