#pragma once

#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/render/RenderSettings.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

// What there is to draw in the running game: the cameras, lights, renderers and
// particle systems of the scenes, and the scene's render settings. Lists are in
// hierarchy order and hold inactive ones too; each is refreshed when the hierarchy
// changes, so asking every frame costs little. The window draws from here; headless
// runs only count the frames that would have been drawn.
class RenderWorld final : public FrameSystem {
public:
  static RenderWorld& Current();

  const std::vector<Camera*>& Cameras();
  const std::vector<Light*>& Lights();
  const std::vector<MeshRenderer*>& Renderers();
  const std::vector<ParticleSystem*>& ParticleSystems();

  // Enabled cameras of active objects, in the order they draw: lowest depth first,
  // equal depths in hierarchy order (the last one drawn is on top).
  std::vector<Camera*> CamerasInDrawOrder();
  // Enabled lights and renderers of active objects.
  std::vector<Light*> LiveLights();
  std::vector<MeshRenderer*> LiveRenderers();

  RenderSettings::State settings;
  std::uint64_t FramesDrawn() const { return framesDrawn; }

  void OnRender() override;
  void OnSceneUnloaded() override;

private:
  void Refresh();

  std::uint64_t seenVersion = std::numeric_limits<std::uint64_t>::max();
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particleSystems;
  std::uint64_t framesDrawn = 0;
};

} // namespace engine
