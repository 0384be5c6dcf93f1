#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Texture.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A camouflage button of the loadout menu. Its object name spells its variant, "1",
// "2" or "3"; `camos` holds the variants' textures (entry k - 1 is variant k); its first
// child marks the variant locked. Pressing it paints the gun on view and decides
// whether the gun may be equipped in that variant.
class CamosControl : public engine::Component {
public:
  static void Describe(engine::TypeDescription<CamosControl>& d);

  std::vector<engine::Asset<engine::Texture>> camos;

  // The variant this button stands for: its object name as a number.
  int Variant() const;
  // The camouflage selection: paints the shown gun and sets the Equip button.
  void ChangeCamos();
  // The camouflage check run as the button starts: paints the shown gun with variant
  // `whichCamo` and, when gun and variant are unlocked, saves it as the gun's camouflage.
  void CheckCamos(int whichCamo);

protected:
  void OnStart() override;

private:
  void Paint(engine::GameObject& model, int variant) const;
};

} // namespace game
