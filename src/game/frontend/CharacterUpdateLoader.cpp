/*
 * Moves the loadout menu's six soldier sliders towards the stats of the model that carries this
 * component. Enabling it arms the glide, and each update passes the slider and stat pairs to
 * menu::GlideStats together with the shared progress.
 */
#include "game/frontend/CharacterUpdateLoader.h"

#include "game/frontend/StatGlide.h"
#include "game/frontend/UI_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void CharacterUpdateLoader::Describe(engine::TypeDescription<CharacterUpdateLoader>& d) {
  d.Field("speed", &CharacterUpdateLoader::speed);
  d.Field("power", &CharacterUpdateLoader::power);
  d.Field("health", &CharacterUpdateLoader::health);
  d.Field("stealth", &CharacterUpdateLoader::stealth);
  d.Field("staimna", &CharacterUpdateLoader::staimna);
  d.Field("senses", &CharacterUpdateLoader::senses);
  d.Field("lerping", &CharacterUpdateLoader::lerping);
}
REGISTER_COMPONENT(CharacterUpdateLoader);

void CharacterUpdateLoader::OnEnable() {
  lerping = true;
}

void CharacterUpdateLoader::OnDisable() {
  lerping = false;
}

// The gameplay scenes carry the same soldier models; there the loader stays idle.
void CharacterUpdateLoader::OnUpdate() {
  // A case-sensitive substring test: any scene with "Game" in its name counts. It comes before the
  // menu is required, so those scenes need no UI_Controller.
  if (!lerping || GetEngine().scenes.ActiveName().find("Game") != std::string::npos) {
    return;
  }
  const UI_Controller& menu = UI_Controller::Instance.Require();
  // The result becomes the flag, so after a false the updates return early until the flag is set
  // again.
  lerping = menu::GlideStats({{&menu.speedSlider, speed},
                              {&menu.powerSlider, power},
                              {&menu.healthSlider, health},
                              {&menu.stealthSlider, stealth},
                              {&menu.staimnaSlider, staimna},
                              {&menu.sensesSlider, senses}},
                             t);
}

} // namespace game
