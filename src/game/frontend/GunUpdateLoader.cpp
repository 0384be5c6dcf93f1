/*
 * Moves the loadout menu's six gun sliders towards the stats of the gun model that carries this
 * component. Enabling the component arms the glide and disabling it drops it; the updates in
 * between hand the sliders, the stats and the shared progress to menu::GlideStats.
 */
#include "game/frontend/GunUpdateLoader.h"

#include "game/frontend/StatGlide.h"
#include "game/frontend/UI_Controller.h"
#include "platform/engine/TypeDescription.h"

namespace game {

void GunUpdateLoader::Describe(engine::TypeDescription<GunUpdateLoader>& d) {
  d.Field("damage", &GunUpdateLoader::damage);
  d.Field("fireRate", &GunUpdateLoader::fireRate);
  d.Field("accuracy", &GunUpdateLoader::accuracy);
  d.Field("mobility", &GunUpdateLoader::mobility);
  d.Field("range", &GunUpdateLoader::range);
  d.Field("control", &GunUpdateLoader::control);
  d.Field("lerping", &GunUpdateLoader::lerping);
}
REGISTER_COMPONENT(GunUpdateLoader);

void GunUpdateLoader::OnEnable() {
  lerping = true;
}

void GunUpdateLoader::OnDisable() {
  lerping = false;
}

void GunUpdateLoader::OnUpdate() {
  if (!lerping) {
    return;
  }
  const UI_Controller& menu = UI_Controller::Instance.Require();
  // Each slider is paired with its own stat. The returned flag decides whether the next update
  // goes on; after a false, OnEnable arms the glide again.
  lerping = menu::GlideStats({{&menu.damgeSlider, damage},
                              {&menu.fireSlider, fireRate},
                              {&menu.accuracySlider, accuracy},
                              {&menu.mobilitySlider, mobility},
                              {&menu.rangeSlider, range},
                              {&menu.controlSlider, control}},
                             t);
}

} // namespace game
