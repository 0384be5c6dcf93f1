/*
 * When the gun comes into play, the owner's name leads to a catalogue gun, that gun's saved
 * preference to a texture name, and the name to a texture laid on a renderer at or below the
 * owner. A step that finds nothing ends the work quietly, and a failed load is only logged.
 */
#include "game/kit/GunCamouflage.h"

#include "game/data/GunCatalogue.h"
#include "game/data/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/ModelRenderer.h"

#include <stdexcept>

namespace game {

void GunCamouflage::Describe(engine::TypeDescription<GunCamouflage>& d) {
  d.Field("folder", &GunCamouflage::folder);
}
REGISTER_COMPONENT(GunCamouflage);

void GunCamouflage::OnStart() {
  const GunCatalogue::Entry* gun = nullptr;
  // The first entry whose name occurs in the object's name wins, so catalogue order matters when
  // one gun's name contains another's.
  for (const GunCatalogue::Entry& entry : GunCatalogue::Guns()) {
    if (Owner().name.find(entry.name) != std::string::npos) {
      gun = &entry;
      break;
    }
  }
  engine::ModelRenderer* model = Owner().GetComponentInChildren<engine::ModelRenderer>(engine::Search::IncludeInactive);
  if (gun == nullptr || model == nullptr) {
    return;
  }
  const std::string chosen = engine::Prefs().GetString(CamosKey(gun->name));
  if (chosen.empty()) {
    return;
  }
  try {
    model->SetCamouflage(engine::Engine::Current().assets.Load<engine::Texture>(folder + chosen + ".png"));
    // Set last, so a failed load leaves Applied() unchanged.
    applied = chosen;
  } catch (const std::exception& e) {
    engine::Log::Warning(Owner().name + ": no camouflage '" + chosen + "': " + e.what());
  }
}

} // namespace game
