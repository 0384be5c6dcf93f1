#pragma once

#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/OrderedComponents.h"

#include <vector>

namespace engine {

class ModelRenderer;

// The model renderers of the running game's scenes (the active one, then the kept
// one), followed as the scenes change, for the window to draw.
class ModelWorld final : public FrameSystem {
public:
  static ModelWorld& Current();

  // Enabled renderers of active objects that have a model.
  std::vector<ModelRenderer*> LiveRenderers();

  void OnSceneUnloaded() override;
  void OnHierarchyChanged(const HierarchyChange& change) override;

private:
  OrderedComponents<ModelRenderer> inActive;
  OrderedComponents<ModelRenderer> kept;
};

} // namespace engine
