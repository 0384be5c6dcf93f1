#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <string>

namespace engine {
class Text;
}
namespace kit {
class ShooterWeapon;
}

namespace game {

// The ammunition of the gun in the soldier's hand on the play controls, written into
// `label` every frame: the rounds in the clip and the rounds left to reload from
// ("24 / 120"), "RELOADING" while it reloads, "RELOAD" when the clip is empty and the
// gun waits for the reload button, "EMPTY" when nothing is left to reload from. It is
// blank while no gun is drawn. The soldier is the active object tagged `soldierTag`.
class AmmoCounter : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AmmoCounter>& d);

  engine::Ref<engine::Text> label;
  std::string soldierTag = "Player";

  // What the label says for `weapon` (nullptr: no gun drawn).
  static std::string Label(const kit::ShooterWeapon* weapon);

protected:
  void OnLateUpdate() override;

private:
  engine::Ref<engine::GameObject> soldier;
};

} // namespace game
