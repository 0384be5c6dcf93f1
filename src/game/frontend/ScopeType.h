#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace game {

// A scope button of the loadout menu: its object name is the scope's name, its first
// raw image its selection frame. Pressing it shows that scope's model and whether it
// is the equipped one. Scopes have no lock.
class ScopeType : public engine::Component {
public:
  static void Describe(engine::TypeDescription<ScopeType>& d);

  // The scope selection step.
  void ChangeGun();

protected:
  void OnStart() override;
};

} // namespace game
