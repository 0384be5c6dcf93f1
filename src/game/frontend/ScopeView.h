#pragma once

#include "platform/engine/ClassWide.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <vector>

namespace engine {
class Animator;
class Camera;
} // namespace engine

namespace game {

// The scope in play: aiming a main gun narrows the view to `zoomFOV` and lays an
// overlay over the screen, the sniper overlay for the sniper rifles and the overlay of
// the scope equipped in the menu ("Scope") for the other main guns. Pistols are never
// scoped. It follows the aim button and the weapon in the soldier's hands.
class ScopeView : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ScopeView>& d);

  static inline engine::ClassWide<engine::Ref<ScopeView>> Instance;

  // The camera whose view narrows; its object carries the animator with the "scope" flag.
  engine::Ref<engine::Camera> normalCam;
  // Shown while scoped.
  engine::Ref<engine::GameObject> scopeSetup;
  float zoomFOV = 15.0f;
  float normalFOV = 60.0f;
  // One overlay per scope, named after the scope.
  std::vector<engine::Ref<engine::GameObject>> scopeSprites;
  engine::Ref<engine::GameObject> sniperScopeSprite;
  // The aim state, copied every frame.
  bool isScopped = false;
  engine::Ref<engine::Animator> anim;

  // A weapon lies in the soldier's hands, and it is no pistol.
  bool canScoped() const;
  // Shows the normal camera's object and hides the scope set-up.
  void TurnOnCam();
  // The aim routine: one pass from unscoped to scoped and back, then a fresh copy.
  engine::Routine ChangeAim();

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

private:
  void HideOverlays();
  void ShowScoped(float fieldOfView);
};

} // namespace game
