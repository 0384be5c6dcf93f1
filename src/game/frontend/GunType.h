#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// A gun button of the loadout menu. Its object name is the gun's catalogue name; its
// second child marks it locked; its first raw image is its selection frame, whose
// images may carry tweens. Pressing it shows the gun, says whether it is locked and,
// a second later, paints the gun with the first camouflage button's variant.
class GunType : public engine::Component {
public:
  static void Describe(engine::TypeDescription<GunType>& d);

  // The gun selection step.
  void ChangeGun();
  // Runs the first shown camouflage button's variant on the shown gun.
  void ChangeCamo();

protected:
  void OnStart() override;
};

} // namespace game
