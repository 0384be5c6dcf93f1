/*
 * Keeps one list of model renderers for the active scene and one for the persistent scene, and
 * filters both afresh whenever the live ones are asked for. Each hierarchy change goes to the list
 * of the scene it happened in.
 */
#include "platform/engine/render/ModelWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/ModelRenderer.h"

namespace engine {

REGISTER_ENGINE_SERVICE(ModelWorld, service_order::kRender + 1);

ModelWorld& ModelWorld::Current() {
  return Engine::Current().Service<ModelWorld>();
}

std::vector<ModelRenderer*> ModelWorld::LiveRenderers() {
  Engine& engine = Engine::Current();
  std::vector<ModelRenderer*> live;
  for (OrderedComponents<ModelRenderer>* list : {&inActive, &kept}) {
    const Scene& scene = list == &inActive ? engine.ActiveScene() : engine.PersistentScene();
    for (ModelRenderer* r : list->Get(scene)) {
      if (!r->IsDestroyed() && r->IsActiveAndEnabled() && r->model) {
        live.push_back(r);
      }
    }
  }
  return live;
}

void ModelWorld::OnHierarchyChanged(const HierarchyChange& change) {
  // Scenes are told apart by address, not by name.
  const bool isKept = &change.scene == &change.scene.OwnerEngine().PersistentScene();
  (isKept ? kept : inActive).Follow(change);
}

void ModelWorld::OnSceneUnloaded() {
  // The persistent scene outlives the unload, so `kept` stays as it is.
  inActive.Reset();
}

} // namespace engine
