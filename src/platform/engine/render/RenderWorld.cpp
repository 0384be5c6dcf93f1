#include "platform/engine/render/RenderWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>

namespace engine {

REGISTER_ENGINE_SERVICE(RenderWorld, service_order::kRender);

RenderWorld& RenderWorld::Current() {
  return Engine::Current().Service<RenderWorld>();
}

void RenderWorld::Refresh() {
  if (seenVersion == GameObject::HierarchyVersion()) {
    return;
  }
  cameras.clear();
  lights.clear();
  renderers.clear();
  particleSystems.clear();
  Engine::Current().VisitObjects(
      [&](GameObject& o) {
        for (const auto& c : o.Components()) {
          Component* component = c.get();
          if (auto* camera = dynamic_cast<Camera*>(component)) {
            cameras.push_back(camera);
          } else if (auto* light = dynamic_cast<Light*>(component)) {
            lights.push_back(light);
          } else if (auto* renderer = dynamic_cast<MeshRenderer*>(component)) {
            renderers.push_back(renderer);
          } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
            particleSystems.push_back(particles);
          }
        }
      },
      Search::IncludeInactive);
  seenVersion = GameObject::HierarchyVersion();
}

const std::vector<Camera*>& RenderWorld::Cameras() {
  Refresh();
  return cameras;
}

const std::vector<Light*>& RenderWorld::Lights() {
  Refresh();
  return lights;
}

const std::vector<MeshRenderer*>& RenderWorld::Renderers() {
  Refresh();
  return renderers;
}

const std::vector<ParticleSystem*>& RenderWorld::ParticleSystems() {
  Refresh();
  return particleSystems;
}

namespace {
template <class T> std::vector<T*> LiveOnes(const std::vector<T*>& all) {
  std::vector<T*> live;
  for (T* c : all) {
    if (!c->IsDestroyed() && c->IsActiveAndEnabled()) {
      live.push_back(c);
    }
  }
  return live;
}
} // namespace

std::vector<Camera*> RenderWorld::CamerasInDrawOrder() {
  std::vector<Camera*> live = LiveOnes(Cameras());
  std::stable_sort(live.begin(), live.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return live;
}

std::vector<Light*> RenderWorld::LiveLights() {
  return LiveOnes(Lights());
}

std::vector<MeshRenderer*> RenderWorld::LiveRenderers() {
  return LiveOnes(Renderers());
}

void RenderWorld::OnRender() {
  ++framesDrawn;
}

void RenderWorld::OnSceneUnloaded() {
  // A scene starts from the defaults; its own SceneRenderSettings applies at creation.
  settings = RenderSettings::State{};
}

} // namespace engine
