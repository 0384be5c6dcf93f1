/*
 * Collects what the running game has to draw, by type, and owns the render settings. Hierarchy
 * changes are passed to the lists of the scene they came from; the getters then join the active
 * and the persistent scene's lists, and the Live methods filter the result anew at each call. A
 * scene unload puts the settings back to their defaults.
 */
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

template <class T> const std::vector<T*>& RenderWorld::Listed<T>::Get() {
  Engine& engine = Engine::Current();
  const std::vector<T*>& first = inActive.Get(engine.ActiveScene());
  const std::vector<T*>& second = kept.Get(engine.PersistentScene());
  // Both lists are fetched first, and the joined one is remade only if a revision moved. The seen
  // revisions start at the largest 64-bit value, which makes the first call join them. Callers get
  // a reference to `all`, so its contents can change at a later Get.
  if (inActive.Revision() != seenActive || kept.Revision() != seenKept) {
    all.assign(first.begin(), first.end());
    all.insert(all.end(), second.begin(), second.end());
    seenActive = inActive.Revision();
    seenKept = kept.Revision();
  }
  return all;
}

// The one place that names every list. A list of a new type has to be added here, or it would miss
// hierarchy changes, resets and the rebuild count.
template <class Self, class F> void RenderWorld::ForEachList(Self& self, F&& visit) {
  visit(self.cameras);
  visit(self.lights);
  visit(self.renderers);
  visit(self.particleSystems);
}

void RenderWorld::OnHierarchyChanged(const HierarchyChange& change) {
  // The scene is recognised by its address, as each engine has its own persistent scene.
  const bool kept = &change.scene == &change.scene.OwnerEngine().PersistentScene();
  ForEachList(*this, [&](auto& listed) { (kept ? listed.kept : listed.inActive).Follow(change); });
}

std::uint64_t RenderWorld::ListRebuilds(const Scene& scene) const {
  const bool kept = &scene == &scene.OwnerEngine().PersistentScene();
  std::uint64_t total = 0;
  ForEachList(*this, [&](const auto& listed) { total += (kept ? listed.kept : listed.inActive).Rebuilds(); });
  return total;
}

const std::vector<Camera*>& RenderWorld::Cameras() {
  return cameras.Get();
}

const std::vector<Light*>& RenderWorld::Lights() {
  return lights.Get();
}

const std::vector<MeshRenderer*>& RenderWorld::Renderers() {
  return renderers.Get();
}

const std::vector<ParticleSystem*>& RenderWorld::ParticleSystems() {
  return particleSystems.Get();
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
  // The sort must be stable: cameras of depths 1, 0, 1 come out as the second, the first, the
  // third, and the two equal ones cannot trade places.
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
  // Only the active scene's lists are dropped; those of the persistent scene stay valid across the
  // unload.
  ForEachList(*this, [](auto& listed) { listed.inActive.Reset(); });
}

} // namespace engine
