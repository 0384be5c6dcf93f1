#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RawImage;
class Text;
} // namespace engine
namespace kit {
class ShooterWeapon;
}

namespace game {

// The ammunition of the gun in the soldier's hand on the play controls, written into
// `label` every frame: the rounds in the clip and the rounds left to reload from
// ("24 / 120"), "RELOADING" while it reloads, "RELOAD" when the clip is empty and the
// gun waits for the reload button, "EMPTY" when nothing is left to reload from. It is
// blank while no gun is drawn. The soldier is the active object tagged `soldierTag`.
//
// Beside it, when set: `icon` shows the drawn gun's picture, the one of `icons` whose
// name (the file's, without folder and extension) is the longest found in the gun's
// object name, and is hidden while no gun is drawn; `reloadBar` (a filled image) fills
// up as a reload goes on and is hidden otherwise.
class AmmoCounter : public engine::Component {
public:
  static void Describe(engine::TypeDescription<AmmoCounter>& d);

  engine::Ref<engine::Text> label;
  std::string soldierTag = "Player";
  engine::Ref<engine::RawImage> icon;
  std::vector<engine::Asset<engine::Texture>> icons;
  engine::Ref<engine::Image> reloadBar;

  // What the label says for `weapon` (nullptr: no gun drawn).
  static std::string Label(const kit::ShooterWeapon* weapon);
  // The picture of `icons` for a gun whose object is named `gunName` (nullptr: none).
  static const engine::Asset<engine::Texture>* IconFor(const std::vector<engine::Asset<engine::Texture>>& icons,
                                                       const std::string& gunName);

protected:
  void OnLateUpdate() override;

private:
  engine::Ref<engine::GameObject> soldier;
};

} // namespace game
