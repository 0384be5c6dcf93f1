#pragma once

#include "platform/desktop/BloomPass.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/GrassRenderer.h"
#include "platform/desktop/ModelDrawer.h"
#include "platform/desktop/ParticleRenderer.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/WeatherRenderer.h"
#include "platform/engine/Color.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/render/MeshRenderer.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Terrain;
}

namespace desktop {

class Window;

// Draws the active scene from the camera that draws (the enabled camera of highest
// depth): every live mesh renderer in view lit by the sun (with a shadow map where the
// sun casts shadows and the quality level draws them), by the point lights (the
// quality's pixel-light count of them per pixel, a few more per vertex) and by light
// from the sky and the ground, with fog; the opaque near to far with their back faces
// skipped and no blending, the grass waving in the wind, then the sky where nothing
// covers it, the translucent far to near last, the weather over all. Nothing farther
// than the quality's draw distance is drawn, and the scene fades into the haze before
// it. With anti-aliasing the scene is drawn into a multisampled picture of the
// quality's sample count and resolved; then the bloom and the screen filters on that
// camera as a full-screen pass, when one is on (else the scene goes straight to the
// window). On a software renderer, which shades every pixel on the processor, the scene
// is drawn without anti-aliasing into a picture of at most kSoftwarePixels stretched
// over the window, with a shadow map of at most kSoftwareShadowTexels.
class SceneRenderer : public engine::FrameSystem {
public:
  explicit SceneRenderer(Window& window);
  ~SceneRenderer() override;
  // False (with the reason) when the shaders would not build.
  bool Ready(std::string& error) const;

  void OnRender() override;
  void OnSceneChanged() override;

  // Meshes (and the sky) drawn in the last frame, and meshes drawn into the sun's
  // shadow map.
  int DrawCalls() const { return drawCalls; }
  int ShadowCalls() const { return shadowCalls; }
  // The samples of each pixel of the last frame (0: no anti-aliasing), the point lights
  // lit per pixel and per vertex, and the tufts of grass drawn.
  int Samples() const { return samplesDrawn; }
  int PixelLights() const { return frame.pixelLights; }
  int VertexLights() const { return frame.vertexLights; }
  int GrassTufts() const { return grass.Tufts(); }
  // The size of the picture the scene was last drawn at: the window's, or less on a
  // software renderer.
  glm::ivec2 SceneSize() const { return sceneSize; }
  // How far the sun's shadows reach around the spot the camera looks at, in metres.
  static constexpr float kShadowDistance = 60.0f;
  // On a software renderer: the most pixels of the scene's picture (960x540, stretched
  // over a larger window) and the most texels per side of the sun's shadow map.
  static constexpr int kSoftwarePixels = 960 * 540;
  static constexpr int kSoftwareShadowTexels = 1024;

private:
  // The six planes of a view's volume (inside: dot(n, p) + d >= 0).
  struct Frustum {
    std::array<glm::vec4, 6> planes;
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Touches(const glm::vec3& centre, float radius) const;
  };
  // One mesh to draw this frame.
  struct Draw {
    const engine::MeshRenderer* renderer = nullptr;
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    engine::Color color;
    unsigned texture = 0;
    float distance = 0.0f; // from the eye to the nearest of its bounds
    bool opaque = true;
    bool cullBack = false;
    bool mirrored = false; // a mirroring transform turns its faces inside out
    bool terrain = false;
    bool ground = false; // the ground's own blend of sand, rock and grass
    bool grass = false;  // tagged "Grass": it bends in the wind
    bool inView = true;
    bool casts = false; // into the sun's shadow map
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
  };
  struct Sun {
    bool found = false;
    bool shadows = false;
    glm::vec3 direction{0.3f, 1.0f, -0.4f}; // towards the light
    glm::vec3 color{0.0f};
  };
  void CollectDraws(const glm::vec3& eye, const Frustum& frustum, float reach);
  void CollectLights(const glm::vec3& eye, float reach);
  // The wind of the scene: along the ground (unit length) and its strength.
  void FindWind();
  // The bend of a grass object's top in the wind this frame.
  glm::vec3 GrassBend(const Draw& d) const;
  void DrawGrass();
  const GpuMesh& ShapeMesh(engine::MeshShape shape);
  bool FiltersOn() const;
  // The share of the window's width and height the scene is drawn at.
  float SceneScale(int width, int height) const;

  void EnsureTarget(int width, int height);
  // False when the driver cannot make a multisampled picture of that many samples.
  bool EnsureMultisampleTarget(int width, int height, int samples);
  void EnsureShadowMap(int texels);
  Sun FindSun() const;
  // Draws the casters into the shadow map; the matrix from the world to its texels.
  glm::mat4 DrawShadowMap(const Sun& sun, const glm::vec3& eye, const glm::vec3& forward, int texels);
  void DrawScene(unsigned target, int width, int height);
  void DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& skyColor, const glm::vec3& haze,
               const Sun& sun);
  void DrawPost(bool glow);
  const GpuMesh& TerrainMesh(const engine::Terrain& terrain);

  Window& window;
  // The lit shader's variants: with the shadow map or not, the ground's blend or not.
  static constexpr int kShadowed = 1, kGround = 2, kLitVariants = 4;
  std::array<std::unique_ptr<GlProgram>, kLitVariants> lit;
  // What every lit variant is given once a frame, on its first use in the frame.
  struct LitFrame {
    glm::mat4 viewProjection{1.0f}, shadowMatrix{0.0f};
    glm::vec3 eye{0.0f}, skyAmbient{0.0f}, groundAmbient{0.0f}, fogColor{0.0f};
    Sun sun;
    float fogDensity = 0.0f, shadowTexel = 1.0f;
    bool shadowOn = false;
    glm::vec3 fadeColor{0.0f};
    glm::vec2 fade{1e6f, 2e6f};
    int pixelLights = 0, vertexLights = 0;
    std::array<glm::vec4, 4> pixelLightPosition{}, vertexLightPosition{};
    std::array<glm::vec3, 4> pixelLightColor{}, vertexLightColor{};
    glm::vec2 windDirection{1.0f, 0.0f};
    float windStrength = 0.0f;
    float time = 0.0f;
    std::array<bool, kLitVariants> ready{};
  } frame;
  const GlProgram& UseLit(bool groundBlend);
  const GlProgram* litInUse = nullptr;
  GlProgram depth;
  GlProgram sky;
  GlProgram post;
  TextureCache textures{true};
  ModelDrawer models{textures};
  ParticleRenderer particles;
  BloomPass bloom;
  WeatherRenderer weather;
  GrassRenderer grass;
  std::vector<GrassRenderer::Tuft> tufts;
  std::map<int, std::unique_ptr<GpuMesh>> shapes;
  std::map<const engine::Terrain*, std::unique_ptr<GpuMesh>> terrains;
  std::vector<Draw> draws;
  const engine::Terrain* ground = nullptr; // the first terrain of the scene
  unsigned shadowBuffer = 0, shadowTexture = 0;
  int shadowSize = 0;
  int drawCalls = 0;
  int shadowCalls = 0;
  unsigned frameBuffer = 0, colorTexture = 0, depthBuffer = 0, emptyVao = 0;
  int targetWidth = 0, targetHeight = 0;
  unsigned multisampleBuffer = 0, multisampleColor = 0, multisampleDepth = 0;
  int multisampleWidth = 0, multisampleHeight = 0, multisampleSamples = 0;
  bool multisampleRefused = false; // the driver refused the last sample count asked
  int maxSamples = 0;
  int samplesDrawn = 0;
  glm::ivec2 sceneSize{0, 0};
};

} // namespace desktop
