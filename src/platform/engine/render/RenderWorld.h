#pragma once

#include "platform/engine/EngineService.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/OrderedComponents.h"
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
// hierarchy order (the active scene, then the kept one) and hold inactive ones too;
// each follows the changes of the scenes that concern its type, so asking every frame
// costs little and a new bullet is appended rather than the scene walked again. The
// window draws from here; headless runs only count the frames that would have been
// drawn.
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

  // How often the lists of `scene` were made by walking it.
  std::uint64_t ListRebuilds(const Scene& scene) const;

  void OnRender() override;
  void OnSceneUnloaded() override;
  void OnHierarchyChanged(const HierarchyChange& change) override;

private:
  // One type's list: each scene's own, and the two together as asked for.
  template <class T> struct Listed {
    OrderedComponents<T> inActive;
    OrderedComponents<T> kept;
    std::vector<T*> all;
    std::uint64_t seenActive = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t seenKept = std::numeric_limits<std::uint64_t>::max();
    const std::vector<T*>& Get();
  };
  template <class Self, class F> static void ForEachList(Self& self, F&& visit);

  Listed<Camera> cameras;
  Listed<Light> lights;
  Listed<MeshRenderer> renderers;
  Listed<ParticleSystem> particleSystems;
  std::uint64_t framesDrawn = 0;
};

} // namespace engine
