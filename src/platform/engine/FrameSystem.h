#pragma once

#include "platform/engine/HierarchyChange.h"

namespace engine {

// A service that takes part in the frame loop besides the components: the input
// devices, the physics world, the renderer. Each stage is optional.
class FrameSystem {
public:
  virtual ~FrameSystem() = default;
  // Stage 1: deliver input events.
  virtual void OnInput() {}
  // Stage 2, per fixed step: before the fixed-step hooks (physics) and after them
  // (contact and trigger events).
  virtual void OnPhysicsStep(double /*fixedDelta*/) {}
  virtual void OnAfterFixedStep() {}
  // Stage 6: draw.
  virtual void OnRender() {}
  // After a scene was replaced (stage 7).
  virtual void OnSceneChanged() {}
  // While a scene is replaced: the old one is gone and the new one's hooks have not run.
  virtual void OnSceneUnloaded() {}
  // As it happens: the shape of one of the engine's scenes changed (see HierarchyChange).
  virtual void OnHierarchyChanged(const HierarchyChange& /*change*/) {}
};

} // namespace engine
