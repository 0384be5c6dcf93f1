#pragma once

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/TextureCache.h"
#include "platform/engine/FrameSystem.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {
class Terrain;
}

namespace desktop {

class Window;

// Draws the active scene from the camera that draws (the enabled camera of highest
// depth): every live mesh renderer lit by the sun and the ambient light, with fog,
// then the screen filters on that camera as a full-screen pass.
class SceneRenderer : public engine::FrameSystem {
public:
  explicit SceneRenderer(Window& window);
  ~SceneRenderer() override;
  // False (with the reason) when the shaders would not build.
  bool Ready(std::string& error) const;

  void OnRender() override;
  void OnSceneChanged() override;

private:
  void EnsureTarget(int width, int height);
  void DrawScene(int width, int height);
  void DrawPost(int width, int height);
  const GpuMesh& TerrainMesh(const engine::Terrain& terrain);

  Window& window;
  GlProgram lit;
  GlProgram post;
  TextureCache textures;
  std::map<int, std::unique_ptr<GpuMesh>> shapes;
  std::map<const engine::Terrain*, std::unique_ptr<GpuMesh>> terrains;
  unsigned frameBuffer = 0, colorTexture = 0, depthBuffer = 0, emptyVao = 0;
  int targetWidth = 0, targetHeight = 0;
};

} // namespace desktop
