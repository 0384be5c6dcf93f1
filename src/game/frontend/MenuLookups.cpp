/*
 * Finds renderers and selection frames on menu objects, and reads or changes the texture a gun
 * model shows. ShownTextureName and Paint both prefer the glTF model renderer and fall back on the
 * mesh renderer, so a name read after painting comes from the same place the texture was laid.
 */
#include "game/frontend/MenuLookups.h"

#include "platform/engine/PrefStore.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/engine/ui/RawImage.h"

namespace game::menu {

engine::MeshRenderer* MainRenderer(const engine::GameObject& model) {
  return model.GetComponentInChildren<engine::MeshRenderer>(engine::Search::IncludeInactive);
}

std::string ShownTextureName(const engine::GameObject& model) {
  // A glTF model settles the answer even when it has no camouflage: the name is then empty and the
  // mesh renderer is not asked.
  if (const auto* gltf = model.GetComponentInChildren<engine::ModelRenderer>(engine::Search::IncludeInactive)) {
    return gltf->camouflage ? gltf->camouflage->Name() : std::string();
  }
  const engine::MeshRenderer* renderer = MainRenderer(model);
  return renderer != nullptr ? renderer->MainTextureName() : std::string();
}

void Paint(engine::GameObject& model, const engine::Asset<engine::Texture>& texture) {
  if (auto* gltf = model.GetComponentInChildren<engine::ModelRenderer>(engine::Search::IncludeInactive)) {
    gltf->camouflage = texture;
    return;
  }
  Present(MainRenderer(model), "the gun model has no renderer").GetMaterial().SetMainTexture(texture);
}

engine::RawImage* FirstRawImage(const engine::GameObject& object) {
  return object.GetComponentInChildren<engine::RawImage>(engine::Search::IncludeInactive);
}

void HideRawImagesBelow(const engine::GameObject& object) {
  for (engine::RawImage* image : object.GetComponentsInChildren<engine::RawImage>(engine::Search::IncludeInactive)) {
    image->Owner().SetActive(false);
  }
}

bool Unlocked(std::string_view key) {
  // Any value but 0 counts as unlocked, so -1 does as well as 1.
  return engine::Prefs().GetInt(std::string(key)) != 0;
}

} // namespace game::menu
