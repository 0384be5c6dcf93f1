#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <string>

namespace game {

// Lays the camouflage the player chose for a gun on its model, as the gun comes into
// play: the texture named by the gun's "Camos" key (gun name + "Camos", e.g.
// "M4_Camo2") from `folder`, on the parts of the gun's model made to take it. The gun is
// the catalogue gun whose name the object's name contains. No key, or a texture that is
// not there (said in the log), leaves the gun in its own colours.
//   { "type": "GunCamouflage" }
class GunCamouflage : public engine::Component {
public:
  static void Describe(engine::TypeDescription<GunCamouflage>& d);

  std::string folder = "textures/camo/";

  // The texture on the gun now ("" when none).
  const std::string& Applied() const { return applied; }

protected:
  void OnStart() override;

private:
  std::string applied;
};

} // namespace game
