/*
 * Draws a frame of the 3D scene, as the drawing camera sees it, into the window. OnRender picks
 * the size and the target, DrawScene fills that target, and the result is then resolved, bloomed,
 * filtered or stretched as needed. Inside DrawScene the order matters: the draws, lights and wind
 * are gathered first, the shadow map is drawn from the gathered list, and only then is the scene
 * drawn with the values kept in `frame`. Render targets and meshes are made on first use and kept,
 * and `litInUse` remembers the bound lit program so that it is not bound again for every object.
 */
#include "platform/desktop/SceneRenderer.h"

#include "platform/desktop/Shaders.h"
#include "platform/desktop/Window.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/engine/render/Terrain.h"
#include "platform/engine/render/WindZone.h"
#include "platform/fx/GlitchEffect.h"
#include "platform/fx/TvNoiseEffect.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

// Needs a current GL context, since the programs are built here. A program that fails to build
// does not stop construction: Ready reports it afterwards.
SceneRenderer::SceneRenderer(Window& window)
    : window(window), depth(shaders::kDepthVertex, shaders::kDepthFragment),
      sky(shaders::kSkyVertex, shaders::kSkyFragment), post(shaders::kPostVertex, shaders::kPostFragment) {
  // The index is a set of bits, one for shadows and one for the ground, and the defines follow
  // from them. UseLit and DrawScene put the same bits together to find a program, so the three
  // places must agree.
  for (int v = 0; v < kLitVariants; ++v) {
    const std::string defines =
        std::string((v & kShadowed) != 0 ? "#define SHADOWS\n" : "") + ((v & kGround) != 0 ? "#define GROUND\n" : "");
    lit[static_cast<std::size_t>(v)] = std::make_unique<GlProgram>(shaders::kLitVertex, shaders::kLitFragment, defines);
  }
  // The sky and the post pass take no vertex attributes, but a core profile still wants a vertex
  // array bound to draw.
  glGenVertexArrays(1, &emptyVao);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
}

// The targets are made lazily, so each group is deleted only if its first name was ever generated.
// The GL context must still be current.
SceneRenderer::~SceneRenderer() {
  if (multisampleBuffer != 0) {
    glDeleteFramebuffers(1, &multisampleBuffer);
    glDeleteRenderbuffers(1, &multisampleColor);
    glDeleteRenderbuffers(1, &multisampleDepth);
  }
  if (frameBuffer != 0) {
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffers(1, &depthBuffer);
  }
  if (shadowBuffer != 0) {
    glDeleteFramebuffers(1, &shadowBuffer);
  }
  if (shadowTexture != 0) {
    glDeleteTextures(1, &shadowTexture);
  }
  glDeleteVertexArrays(1, &emptyVao);
}

// Stops at the first program or helper that failed, so `error` holds the reason of that one.
bool SceneRenderer::Ready(std::string& error) const {
  for (const auto& program : lit) {
    if (program->Id() == 0) {
      error = program->Error();
      return false;
    }
  }
  for (const GlProgram* program : {&depth, &sky, &post}) {
    if (program->Id() == 0) {
      error = program->Error();
      return false;
    }
  }
  return models.Ready(error) && particles.Ready(error) && bloom.Ready(error) && weather.Ready(error) &&
         grass.Ready(error);
}

// The terrain meshes are keyed by address, and a terrain of the next scene could be allocated
// where an old one stood and be given its mesh. The unit shapes belong to no scene and stay.
void SceneRenderer::OnSceneChanged() {
  terrains.clear();
  models.Sweep();
  textures.Sweep();
}

// Makes or resizes the single-sampled picture that the bloom, the filters and the stretching read.
// The names are generated once; a change of size only replaces their storage.
void SceneRenderer::EnsureTarget(int width, int height) {
  if (frameBuffer != 0 && width == targetWidth && height == targetHeight) {
    return;
  }
  if (frameBuffer == 0) {
    glGenFramebuffers(1, &frameBuffer);
    glGenTextures(1, &colorTexture);
    glGenRenderbuffers(1, &depthBuffer);
  }
  targetWidth = width;
  targetHeight = height;
  glBindTexture(GL_TEXTURE_2D, colorTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A coordinate pushed past the left or right edge reads the picture mirrored, and one past the
  // top or bottom comes in again at the other end.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns whether the multisampled picture can be drawn into. On false OnRender draws straight
// into the plain target, without anti-aliasing.
bool SceneRenderer::EnsureMultisampleTarget(int width, int height, int samples) {
  if (multisampleBuffer != 0 && width == multisampleWidth && height == multisampleHeight &&
      samples == multisampleSamples) {
    // A refusal is remembered with its size and sample count, so the same request is not tried
    // again every frame; a new size or count gets a new try.
    return !multisampleRefused;
  }
  if (multisampleBuffer == 0) {
    glGenFramebuffers(1, &multisampleBuffer);
    glGenRenderbuffers(1, &multisampleColor);
    glGenRenderbuffers(1, &multisampleDepth);
  }
  multisampleWidth = width;
  multisampleHeight = height;
  multisampleSamples = samples;
  glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, multisampleDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, multisampleBuffer);
  // Colour and depth need the same sample count, or the framebuffer is incomplete.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampleColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, multisampleDepth);
  multisampleRefused = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return !multisampleRefused;
}

// Builds the mesh on the first request and returns the cached one afterwards. The reference stays
// valid until OnSceneChanged empties the cache.
const GpuMesh& SceneRenderer::TerrainMesh(const engine::Terrain& terrain) {
  // The lookup inserts an empty pointer for a terrain not seen before, which the test below then
  // fills.
  auto& mesh = terrains[&terrain];
  if (!mesh) {
    mesh = std::make_unique<GpuMesh>(MeshData::FromTerrain(terrain));
  }
  return *mesh;
}

// One mesh per shape serves every renderer that uses it; size and place come from the model
// matrix.
const GpuMesh& SceneRenderer::ShapeMesh(engine::MeshShape shape) {
  auto& mesh = shapes[static_cast<int>(shape)];
  if (!mesh) {
    switch (shape) {
    case engine::MeshShape::Box:
      mesh = std::make_unique<GpuMesh>(MeshData::Box());
      break;
    case engine::MeshShape::Sphere:
      mesh = std::make_unique<GpuMesh>(MeshData::Sphere());
      break;
    case engine::MeshShape::Capsule:
      mesh = std::make_unique<GpuMesh>(MeshData::Capsule());
      break;
    case engine::MeshShape::Cylinder:
      mesh = std::make_unique<GpuMesh>(MeshData::Cylinder());
      break;
    case engine::MeshShape::Plane:
      mesh = std::make_unique<GpuMesh>(MeshData::Plane());
      break;
    // Any shape without a case of its own is drawn as a quad. Terrain has its own path in
    // CollectDraws and does not come here.
    default:
      mesh = std::make_unique<GpuMesh>(MeshData::Quad());
      break;
    }
  }
  return *mesh;
}

// True when the drawing camera carries an enabled glitch or noise effect. It decides whether the
// frame must go through a texture, while DrawPost looks the effects up again for their settings.
bool SceneRenderer::FiltersOn() const {
  const engine::Camera* camera = engine::Camera::Drawing();
  if (camera == nullptr) {
    return false;
  }
  const auto* glitch = camera->Owner().GetComponent<fx::GlitchEffect>();
  const auto* noise = camera->Owner().GetComponent<fx::TvNoiseEffect>();
  return (glitch != nullptr && glitch->IsActiveAndEnabled()) || (noise != nullptr && noise->IsActiveAndEnabled());
}

void SceneRenderer::OnRender() {
  const int width = window.Width(), height = window.Height();
  // A window without area has nothing to draw, and its size would be a divisor in SceneScale and
  // in the aspect ratio.
  if (width <= 0 || height <= 0) {
    return;
  }
  // On a software renderer the scene is drawn into a smaller picture, stretched over the
  // window with a linear filter (the UI is then drawn over it at the window's own size):
  // its cost follows the pixels shaded.
  const float scale = SceneScale(width, height);
  // Rounded, but at least one texel, since a very thin window could otherwise round to nothing.
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const bool scaled = sceneWidth != width || sceneHeight != height;
  sceneSize = {sceneWidth, sceneHeight};
  // Without a screen filter, the bloom or the smaller picture the scene is drawn
  // straight into the window (through the multisampled picture with anti-aliasing): a
  // full-screen pass that only copies the frame costs as much as the scene on a software
  // renderer.
  const bool glow = engine::QualitySettings::Bloom();
  // This local hides the member program of the same name up to the end of the method; DrawPost
  // uses the member.
  const bool post = FiltersOn() || glow;
  const bool offscreen = post || scaled;
  if (offscreen) {
    EnsureTarget(sceneWidth, sceneHeight);
  }
  // The sample count asked, as far as the driver goes (0 or 1: none). A software
  // renderer shades and resolves every sample on the processor: it draws none, the
  // stretched picture's filter softening the edges instead.
  const int samples = window.SoftwareRenderer() ? 0 : std::min(engine::QualitySettings::AntiAliasing(), maxSamples);
  // Below two samples the multisampled picture is not even made.
  const bool multisampled = samples >= 2 && EnsureMultisampleTarget(sceneWidth, sceneHeight, samples);
  samplesDrawn = multisampled ? samples : 0;
  // The multisampled picture goes first if there is one, then the plain one, then the window
  // itself (0).
  DrawScene(multisampled ? multisampleBuffer : offscreen ? frameBuffer : 0, sceneWidth, sceneHeight);
  if (multisampled) {
    // Resolves the samples into the next target. Such a blit needs equal sizes on both sides; it
    // has them even when it goes straight to the window, because only a software renderer scales
    // the scene and that one never multisamples.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, offscreen ? frameBuffer : 0);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // After the resolve, because the bloom reads `colorTexture`, which holds no picture of this
  // frame before it.
  if (glow) {
    bloom.Run(colorTexture, sceneWidth, sceneHeight);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Back to the window's full size, since the passes before worked at the scene's.
  glViewport(0, 0, width, height);
  if (post) {
    DrawPost(glow); // reads the picture through its linear filter: stretched as it goes
  } else if (scaled) {
    // No filter and no bloom, only a smaller picture: a blit stretches it without running a
    // shader.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// The factor for both sides of the picture that keeps it within `kSoftwarePixels`. The root is
// there because the pixels go with the square of the side: a window with four times that many gets
// 0.5, and a smaller window stays at 1.
float SceneRenderer::SceneScale(int width, int height) const {
  if (!window.SoftwareRenderer()) {
    return 1.0f;
  }
  const float pixels = static_cast<float>(width) * static_cast<float>(height);
  return std::min(1.0f, std::sqrt(static_cast<float>(kSoftwarePixels) / pixels));
}

namespace {

// Radius of the sphere about the centre that holds each unit shape.
float UnitRadius(engine::MeshShape shape) {
  // Half diagonals, rounded up so that no corner sticks out: a cube of side 1 has sqrt(3) / 2 =
  // 0.86603, a square of side 1 has sqrt(2) / 2 = 0.70711. A value too small would make things
  // vanish at the edge of the view.
  switch (shape) {
  case engine::MeshShape::Box:
    return 0.8661f;
  case engine::MeshShape::Sphere:
    return 0.5f;
  case engine::MeshShape::Capsule:
    return 1.0f;
  case engine::MeshShape::Cylinder:
    return 0.7072f;
  case engine::MeshShape::Plane:
    return 7.072f;
  default:
    return 0.7072f;
  }
}

// Closed shapes show only their outside: their back faces need not be drawn.
bool Closed(engine::MeshShape shape) {
  return shape == engine::MeshShape::Box || shape == engine::MeshShape::Sphere || shape == engine::MeshShape::Capsule ||
         shape == engine::MeshShape::Cylinder || shape == engine::MeshShape::Terrain;
}

} // namespace

// Takes the six clip planes out of a view-projection matrix. A point is inside when -w <= x <= w,
// and the same for y and z, so each plane is the last row plus or minus one of the others.
SceneRenderer::Frustum SceneRenderer::Frustum::FromMatrix(const glm::mat4& m) {
  Frustum f;
  // glm stores columns, so m[column][row] has to be read across to get a row.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (auto& p : f.planes) {
    // With a normal of length one the plane equation gives a distance in world units, which
    // Touches can compare with a radius.
    p /= glm::length(glm::vec3(p));
  }
  return f;
}

bool SceneRenderer::Frustum::Touches(const glm::vec3& centre, float radius) const {
  for (const auto& p : planes) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
      return false;
    }
  }
  return true;
}

// Rebuilds the list of draws, the grass tufts and `ground` from the live renderers. DrawShadowMap,
// GrassBend, DrawGrass and the main loop read them, so it must run before those in each frame.
void SceneRenderer::CollectDraws(const glm::vec3& eye, const Frustum& frustum, float reach) {
  draws.clear();
  tufts.clear();
  ground = nullptr;
  for (engine::MeshRenderer* renderer : engine::RenderWorld::Current().LiveRenderers()) {
    Draw d;
    d.renderer = renderer;
    d.model = renderer->Owner().transform.LocalToWorld();
    glm::vec3 centre;
    float radius = 0.0f;
    if (renderer->mesh == engine::MeshShape::Terrain) {
      const engine::Terrain* terrain = renderer->TerrainMesh();
      if (terrain == nullptr) {
        continue;
      }
      d.mesh = &TerrainMesh(*terrain);
      // The terrain's own origin is at a corner, so its middle is half its size away, and half its
      // diagonal reaches every corner.
      centre = glm::vec3(d.model * glm::vec4(terrain->size * 0.5f, 1.0f));
      radius = glm::length(terrain->size) * 0.5f;
    } else {
      d.mesh = &ShapeMesh(renderer->mesh);
      // The size goes in on the right, applied to the unit shape before the object's own
      // transform.
      d.model = d.model * glm::scale(glm::mat4(1.0f), renderer->size);
      centre = glm::vec3(d.model[3]);
      // The columns' lengths are the scales along the three axes. Taking the largest keeps the
      // sphere big enough under uneven scaling: scales of 1, 4 and 2 give a stretch of 4.
      const float stretch = std::max(
          {glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])), glm::length(glm::vec3(d.model[2]))});
      radius = UnitRadius(renderer->mesh) * stretch;
    }
    // Measured to the near side of the sphere, so it is negative when the eye is inside. A large
    // object stays as long as its nearest part is within reach.
    d.distance = glm::length(centre - eye) - radius;
    if (d.distance > reach && renderer->mesh != engine::MeshShape::Terrain) {
      continue; // beyond the draw distance: not drawn, nor its shadow
    }
    d.inView = frustum.Touches(centre, radius);
    d.casts = renderer->castShadows && renderer->mesh != engine::MeshShape::Terrain;
    d.grass = renderer->Owner().tag == "Grass";
    // Gathered before the test for the view, so tufts outside the picture are in the list too.
    if (d.grass && d.distance < GrassRenderer::kReach) {
      tufts.push_back({centre, radius * 1.6f + 0.4f});
    }
    // A caster outside the view stays in the list, for its shadow may fall into the picture. The
    // main loop skips it by `inView`.
    if (!d.inView && !d.casts) {
      continue;
    }
    d.centre = centre;
    d.radius = radius;
    const engine::Material* material = renderer->SharedMaterial();
    // A renderer without a material is drawn white.
    d.color = material != nullptr ? material->GetColor() : engine::Color::White();
    d.texture = textures.Get(material != nullptr ? material->MainTexture() : nullptr);
    // Either a colour that lets light through or a translucent texture puts the object into the
    // blended part, which is sorted and drawn last.
    d.opaque = d.color.a >= 0.999f && !textures.Translucent(material != nullptr ? material->MainTexture() : nullptr);
    d.cullBack = Closed(renderer->mesh);
    // A negative determinant means an odd number of mirrored axes, which turns the winding of the
    // triangles round; the main loop then swaps the front face.
    d.mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
    d.terrain = renderer->mesh == engine::MeshShape::Terrain;
    d.ground = d.terrain && material != nullptr && material->Shader() == "Terrain";
    // The first terrain that gets this far serves as the ground for the whole frame. Terrain casts
    // no shadow, so one out of view was dropped above, and `ground` can be null in a scene that
    // has terrain.
    if (d.terrain && ground == nullptr) {
      ground = renderer->TerrainMesh();
    }
    draws.push_back(d);
  }
  // Opaque things near to far, so that the nearer hide the farther before they are
  // shaded, the ground (which lies behind nearly everything) after them; then the
  // translucent far to near over them.
  std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
    if (a.opaque != b.opaque) {
      return a.opaque;
    }
    if (!a.opaque) {
      return a.distance > b.distance;
    }
    if (a.terrain != b.terrain) {
      return b.terrain;
    }
    return a.distance < b.distance;
  });
}

// Sorts the point-like lights by nearness and shares them out between the per-pixel and the
// per-vertex slots of `frame`. Directional lights are left to FindSun.
void SceneRenderer::CollectLights(const glm::vec3& eye, float reach) {
  struct Near {
    float distance;
    glm::vec4 position;
    glm::vec3 color;
  };
  std::vector<Near> near;
  for (engine::Light* light : engine::RenderWorld::Current().LiveLights()) {
    if (light->lightType == engine::LightType::Directional || light->range <= 0.0f || light->intensity <= 0.0f) {
      continue;
    }
    const glm::vec3 at = light->Owner().transform.Position();
    // Distance to the edge of the light's range, not to its centre: a light whose range takes in
    // the eye comes out negative and sorts to the front.
    const float distance = glm::length(at - eye) - light->range;
    if (distance > reach) {
      continue;
    }
    // The range travels in the fourth component of the position.
    near.push_back({distance, glm::vec4(at, light->range),
                    glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity * 0.25f});
  }
  // The nearest are lit per pixel, as many as the quality says; the next per vertex.
  std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
  // With six lights in reach and a quality of two, two are lit per pixel and four per vertex. Four
  // is the limit of each group, and whatever is left over is not drawn.
  const int perPixel = std::min({engine::QualitySettings::PixelLightCount(), 4, static_cast<int>(near.size())});
  const int perVertex = std::min(4, static_cast<int>(near.size()) - perPixel);
  frame.pixelLights = perPixel;
  frame.vertexLights = perVertex;
  for (int i = 0; i < perPixel; ++i) {
    frame.pixelLightPosition[static_cast<std::size_t>(i)] = near[static_cast<std::size_t>(i)].position;
    frame.pixelLightColor[static_cast<std::size_t>(i)] = near[static_cast<std::size_t>(i)].color;
  }
  for (int i = 0; i < perVertex; ++i) {
    frame.vertexLightPosition[static_cast<std::size_t>(i)] = near[static_cast<std::size_t>(perPixel + i)].position;
    frame.vertexLightColor[static_cast<std::size_t>(i)] = near[static_cast<std::size_t>(perPixel + i)].color;
  }
}

// Sets the direction and strength that bend the grass and drive the weather. Without a wind zone
// the strength is zero, but the direction keeps a default of length one.
void SceneRenderer::FindWind() {
  frame.windDirection = glm::vec2(0.8f, 0.6f);
  frame.windStrength = 0.0f;
  if (const engine::WindZone* wind = engine::FindObjectOfType<engine::WindZone>()) {
    const glm::vec3 forward = wind->Owner().transform.Forward();
    const glm::vec2 flat(forward.x, forward.z);
    // A zone that points straight up or down has no direction along the ground; the default stays,
    // though its strength still counts.
    if (glm::length(flat) > 1e-3f) {
      frame.windDirection = glm::normalize(flat);
    }
    frame.windStrength = wind->windMain;
  }
}

// How far a grass object leans this frame, as an offset along the wind in world units. Other
// objects get zero, and so does grass while `ground` is null, because the settings come from it.
glm::vec3 SceneRenderer::GrassBend(const Draw& d) const {
  if (!d.grass || ground == nullptr) {
    return glm::vec3(0.0f);
  }
  // The terrain's grass settings: how fast, how far and how much it flutters.
  const float phase = d.centre.x * 0.37f + d.centre.z * 0.29f;
  const float t = frame.time;
  // The first part swings between 0.2 and 1 of its amplitude, so it leans downwind and never back:
  // a waving amount of 1 gives 0.024 to 0.12. The second is a quicker flutter to both sides. The
  // lean grows with the object's size.
  const float sway = ground->grassWavingAmount * 0.12f *
                         (0.6f + 0.4f * std::sin(t * (1.0f + ground->grassWavingSpeed * 3.0f) + phase)) +
                     ground->grassWavingStrength * 0.03f * std::sin(t * 4.7f + phase * 3.1f);
  return glm::vec3(frame.windDirection.x, 0.0f, frame.windDirection.y) * (sway * d.radius * 2.0f);
}

// Draws the gathered tufts in one go. It changes them in place, so it may run once per
// CollectDraws; DrawScene sees to that with `grassDrawn`.
void SceneRenderer::DrawGrass() {
  if (tufts.empty()) {
    return;
  }
  for (GrassRenderer::Tuft& t : tufts) {
    // Brings the tuft from the middle of its object down to the terrain under it. Without terrain
    // the foot is guessed from the radius: a tuft of radius 1 goes down by 0.4.
    t.ground.y = ground != nullptr ? ground->HeightAt(t.ground) : t.ground.y - t.radius * 0.4f;
  }
  const glm::vec3 waving =
      ground != nullptr ? glm::vec3(ground->grassWavingSpeed, ground->grassWavingAmount, ground->grassWavingStrength)
                        : glm::vec3(0.5f);
  grass.Draw(tufts, {frame.viewProjection, frame.eye, frame.time, frame.windDirection, waving, frame.sun.color,
                     frame.sun.direction, frame.skyAmbient, frame.fogColor, frame.fogDensity});
  // Another renderer has drawn in between, so the lit program must be bound anew at its next use.
  litInUse = nullptr;
}

// Takes the first directional light as the sun; further ones are ignored. Without one `found`
// stays unset, and there is neither a shadow map nor a drawn sky.
SceneRenderer::Sun SceneRenderer::FindSun() const {
  Sun sun;
  for (engine::Light* light : engine::RenderWorld::Current().LiveLights()) {
    if (light->lightType == engine::LightType::Directional) {
      sun.found = true;
      // Points towards the sun, against the way its light travels.
      sun.direction = glm::normalize(-light->Owner().transform.Forward());
      sun.color = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
      sun.shadows = light->shadows;
      break;
    }
  }
  return sun;
}

// Gives the shadow map the wanted size. Its storage is replaced only when the size changes, so
// calling it each frame is cheap.
void SceneRenderer::EnsureShadowMap(int texels) {
  if (shadowTexture == 0) {
    glGenTextures(1, &shadowTexture);
    glGenFramebuffers(1, &shadowBuffer);
  }
  if (texels == shadowSize) {
    return;
  }
  shadowSize = texels;
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares a given depth with the stored one and returns how much passes, and the
  // linear filter blends neighbouring results into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  // There is no colour attachment; without these two lines desktop GL may count the framebuffer as
  // incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the casters' depth as the sun sees it and returns the matrix from world to shadow texture.
// It leaves its own viewport set and the window's framebuffer unbound, so the caller must bind its
// target again afterwards.
glm::mat4 SceneRenderer::DrawShadowMap(const Sun& sun, const glm::vec3& eye, const glm::vec3& forward, int texels) {
  EnsureShadowMap(texels);
  // A square of the ground around the spot the camera looks at, seen from the sun;
  // moved in whole texels so that the edges of shadows do not crawl as the camera moves.
  const float half = kShadowDistance * 0.5f;
  glm::vec3 flat(forward.x, 0.0f, forward.z);
  // Looking straight up or down leaves no heading, so a fixed one is taken.
  flat = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0.0f, 0.0f, 1.0f);
  // The square is pushed forward, as little behind the camera is seen: under a sun overhead it
  // runs from 0.2 `half` behind the eye to 1.8 `half` in front.
  const glm::vec3 focus = eye + flat * (half * 0.8f);
  // lookAt breaks down when up runs along the line of sight, so a sun almost overhead gets another
  // axis.
  const glm::vec3 up = std::abs(sun.direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The sun's eye stands 150 from the focus, and the range below goes from 1 to 300, so casters up
  // to 149 towards the sun and 150 beyond the focus are caught.
  glm::mat4 view = glm::lookAt(focus + sun.direction * 150.0f, focus, up);
  const float texel = 2.0f * half / static_cast<float>(texels);
  // The world's origin is the fixed point to line up with the texels. With texels of 0.1 and the
  // origin at 3.27 it is rounded to 3.3, and the whole view moves by 0.03.
  glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const glm::vec2 snap(std::round(origin.x / texel) * texel - origin.x,
                       std::round(origin.y / texel) * texel - origin.y);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * view;
  const glm::mat4 lightViewProjection = glm::ortho(-half, half, -half, half, 1.0f, 300.0f) * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
  glViewport(0, 0, texels, texels);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Both sides cast, so flat shapes throw a shadow whichever way they face.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, so that lit surfaces do not shade
  // themselves in stripes.
  glPolygonOffset(2.0f, 4.0f);
  depth.Use();
  // More than the 1.414 `half` from the middle of the square to its corners, so casters above the
  // corners are kept.
  const float reach = half * 1.5f;
  for (const Draw& d : draws) {
    if (!d.casts || glm::length(glm::vec2(d.centre.x - focus.x, d.centre.z - focus.z)) > reach + d.radius) {
      continue;
    }
    depth.Set("uModelLight", lightViewProjection * d.model);
    d.mesh->Draw();
    ++shadowCalls;
  }
  models.DrawDepth(lightViewProjection);
  glDisable(GL_POLYGON_OFFSET_FILL);
  const glm::mat4 toTexture =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  return toTexture * lightViewProjection;
}

// Draws the whole scene into `target`, 0 being the window. The bloom, the post pass and the
// resolving are left to OnRender.
void SceneRenderer::DrawScene(unsigned target, int width, int height) {
  engine::Camera* camera = engine::Camera::Drawing();
  drawCalls = 0;
  shadowCalls = 0;
  // Without a camera the target is still cleared, so no stale frame shows.
  if (camera == nullptr) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Nothing beyond the quality's draw distance: the far plane comes in to it, unless
  // the camera is an overview that must show its whole scene.
  const float reach =
      camera->ignoreDrawDistance
          ? camera->farClip
          : std::max(camera->nearClip * 2.0f, std::min(camera->farClip, engine::QualitySettings::DrawDistance()));
  // The camera is changed only while its matrices are read; its far plane and aspect are put back
  // at once, so nothing else sees the shortened range.
  const float farClip = camera->farClip;
  camera->farClip = reach;
  camera->SetAspect(static_cast<float>(width) / static_cast<float>(height));
  const glm::mat4 view = camera->ViewMatrix();
  const glm::mat4 viewProjection = camera->ProjectionMatrix() * view;
  camera->ResetAspect();
  camera->farClip = farClip;
  // The game's world is left-handed: its view mirrors, and the shapes' outsides (wound
  // anticlockwise seen from outside in the world) come out clockwise on the screen.
  const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0.0f;
  const glm::vec3 eye = camera->Owner().transform.Position();
  // The shadow pass and the grass depend on this list and on the `ground` it finds, so it comes
  // before both.
  CollectDraws(eye, Frustum::FromMatrix(viewProjection), reach);
  CollectLights(eye, reach);
  FindWind();
  frame.time = static_cast<float>(engine::Time::GameTime());

  Sun sun = FindSun();
  const int weatherKind = engine::QualitySettings::Weather();
  const WeatherRenderer::Haze weatherHaze = WeatherRenderer::HazeOf(weatherKind);
  // Done before the sun is copied into `frame`, so every lit surface, the grass and the sky get
  // the dimmed light.
  sun.color *= weatherKind == engine::QualitySettings::kRain ? 0.65f : 1.0f;
  // A software renderer pays for every texel of the map drawn: no more than it shows.
  const int texels = engine::QualitySettings::Shadows()
                         ? window.SoftwareRenderer()
                               ? std::min(engine::QualitySettings::ShadowResolution(), kSoftwareShadowTexels)
                               : engine::QualitySettings::ShadowResolution()
                         : 0;
  const bool shadowOn = sun.found && sun.shadows && texels > 0;
  glm::mat4 shadowMatrix(0.0f);
  if (shadowOn) {
    shadowMatrix = DrawShadowMap(sun, eye, camera->Owner().transform.Forward(), texels);
  } else {
    EnsureShadowMap(1); // something for the shadow sampler to be bound to
  }

  // Only now, because the shadow pass has bound its own framebuffer and viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  engine::Color clear = camera->clearColor;
  clear.r *= weatherHaze.skyDimming;
  clear.g *= weatherHaze.skyDimming;
  clear.b *= weatherHaze.skyDimming;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const engine::Color ambient = engine::RenderSettings::AmbientColor();
  const engine::Color sceneFog = engine::RenderSettings::FogColor();
  // The weather thickens the haze and tints it.
  const glm::vec3 fog = glm::mix(glm::vec3(sceneFog.r, sceneFog.g, sceneFog.b), weatherHaze.color, weatherHaze.mix);
  const bool fogOn = engine::RenderSettings::Fog() || weatherHaze.density > 0.0f;
  // The thicker of the two fogs counts, not their sum.
  const float fogDensity =
      std::max(engine::RenderSettings::Fog() ? engine::RenderSettings::FogDensity() : 0.0f, weatherHaze.density);
  const glm::vec3 sky(clear.r, clear.g, clear.b);
  const glm::vec3 haze = fogOn ? fog : glm::mix(sky, glm::vec3(1.0f), 0.45f);
  const glm::vec3 ambientLight(ambient.r, ambient.g, ambient.b);

  frame.viewProjection = viewProjection;
  frame.eye = eye;
  frame.sun = sun;
  // Light from the sky above is bluer and brighter; light bounced off the ground below
  // is warmer and dimmer.
  frame.skyAmbient = ambientLight * 0.85f + sky * 0.3f;
  frame.groundAmbient = ambientLight * glm::vec3(0.62f, 0.56f, 0.48f);
  frame.fogColor = fog;
  frame.fogDensity = fogDensity;
  // Towards the draw distance the scene fades into the sky's colour at the horizon.
  frame.fadeColor = glm::mix(sky, haze, 0.8f);
  // Start and end of the fade: with a reach of 200 it runs from 110 to 190, so things are gone
  // before the far plane cuts them.
  frame.fade = glm::vec2(reach * 0.55f, reach * 0.95f);
  frame.shadowMatrix = shadowMatrix;
  frame.shadowTexel = 1.0f / static_cast<float>(std::max(1, shadowSize));
  frame.shadowOn = shadowOn;
  // Uniforms stay in a program between frames, so each variant has to be told once per frame that
  // its values are out of date; UseLit refills them at its first use.
  frame.ready.fill(false);
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 is the one `uShadowMap` names. Unit 0 is made active again because the loop below binds
  // the objects' textures there.
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glActiveTexture(GL_TEXTURE0);
  litInUse = nullptr;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // These mirror the GL state so that `set` can leave out needless calls. They start as true on
  // purpose: the two calls setting false then really reach GL, whatever was left on before.
  bool blending = true, culling = true, mirrored = false;
  auto set = [](GLenum what, bool on, bool& now) {
    if (on != now) {
      on ? glEnable(what) : glDisable(what);
      now = on;
    }
  };
  set(GL_BLEND, false, blending);
  set(GL_CULL_FACE, false, culling);
  // A mirrored model seen through a mirroring view comes out the right way round again, so the
  // front is clockwise only when just one of them mirrors.
  auto frontFace = [&](bool mirroredModel) { glFrontFace(mirroredModel != viewMirrors ? GL_CW : GL_CCW); };
  frontFace(false);
  models.Draw({viewProjection, eye, sun.direction, sun.color, frame.skyAmbient, fogOn, frame.fogColor, frame.fogDensity,
               shadowOn, shadowMatrix});
  bool skyDrawn = !sun.found; // a scene without a sun keeps its camera's flat background
  bool grassDrawn = false;
  // Runs once, between the last opaque object and the first translucent one. Grass and sky must be
  // there before blending starts, or the translucent would mix with the bare background.
  const auto afterOpaque = [&] {
    if (!grassDrawn) {
      DrawGrass();
      grassDrawn = true;
      culling = false;
      blending = false;
    }
    if (!skyDrawn) {
      DrawSky(viewProjection, eye, sky, haze, sun);
      skyDrawn = true;
    }
  };
  glm::vec3 bend(0.0f);
  bool bendSet = false;
  for (const Draw& d : draws) {
    if (!d.inView) {
      continue;
    }
    if (!d.opaque && (!skyDrawn || !grassDrawn)) {
      afterOpaque();
    }
    // Asked before UseLit, which updates `litInUse`. A uniform belongs to its program, so after a
    // change of program the bend must be sent even if its value is the same.
    const bool programChanges =
        litInUse != lit[static_cast<std::size_t>((frame.shadowOn ? kShadowed : 0) | (d.ground ? kGround : 0))].get();
    const GlProgram& program = UseLit(d.ground);
    const glm::vec3 wanted = GrassBend(d);
    if (programChanges || !bendSet || wanted != bend) {
      program.Set("uBend", wanted);
      bend = wanted;
      bendSet = true;
    }
    // Blending reads the frame back for every pixel: only the translucent pay for it.
    set(GL_BLEND, !d.opaque, blending);
    set(GL_CULL_FACE, d.cullBack, culling);
    if (d.mirrored != mirrored) {
      frontFace(d.mirrored);
      mirrored = d.mirrored;
    }
    const engine::Material* material = d.renderer->SharedMaterial();
    program.Set("uModel", d.model);
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling,
    // where the model matrix itself would tilt them.
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
    program.Set("uColor", d.color.ToVec4());
    program.Set("uUvScale", material != nullptr ? material->MainTextureScale() : glm::vec2(1.0f));
    program.Set("uUvOffset", material != nullptr ? material->MainTextureOffset() : glm::vec2(0.0f));
    // Where an object stands on the ground its foot is darker: the light that reaches
    // it from the sides is blocked by the ground and the object itself.
    program.Set("uGroundY", !d.terrain && ground != nullptr ? ground->HeightAt(d.centre) : -1e4f);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    d.mesh->Draw();
    ++drawCalls;
  }
  // With nothing translucent in view the loop never called it, so it is done here.
  if (!skyDrawn || !grassDrawn) {
    set(GL_CULL_FACE, false, culling);
    afterOpaque();
  }
  // After the sky and the translucent objects, since particles write no depth and the sky would
  // paint over them.
  particles.Draw(viewProjection, view, eye, frame.fogColor, frame.fogDensity);
  weather.Draw(weatherKind, viewProjection, eye,
               glm::vec3(frame.windDirection.x, 0.0f, frame.windDirection.y) * (1.0f + frame.windStrength * 1.5f),
               frame.time);
  // Leaves a known state for whatever is drawn next over the picture: no culling, no depth test,
  // blending on. The cached program is forgotten, for the particles and the weather came in
  // between.
  litInUse = nullptr;
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

// Binds the lit program for this frame's shadows and the given ground flag, and hands it back
// ready for the values of one object. `frame` must be filled before the first call, as later
// changes to it do not reach a variant already marked ready.
const GlProgram& SceneRenderer::UseLit(bool groundBlend) {
  const int variant = (frame.shadowOn ? kShadowed : 0) | (groundBlend ? kGround : 0);
  const GlProgram& p = *lit[static_cast<std::size_t>(variant)];
  if (&p != litInUse) {
    p.Use();
    litInUse = &p;
  }
  if (!frame.ready[static_cast<std::size_t>(variant)]) {
    frame.ready[static_cast<std::size_t>(variant)] = true;
    p.Set("uViewProjection", frame.viewProjection);
    p.Set("uCameraPosition", frame.eye);
    p.Set("uSunDirection", frame.sun.direction);
    p.Set("uSunColor", frame.sun.color);
    p.Set("uSkyAmbient", frame.skyAmbient);
    p.Set("uGroundAmbient", frame.groundAmbient);
    p.Set("uFogColor", frame.fogColor);
    p.Set("uFogDensity", frame.fogDensity);
    p.Set("uShadowMatrix", frame.shadowMatrix);
    p.Set("uShadowTexel", frame.shadowTexel);
    // Samplers take the number of a texture unit, not the name of a texture.
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uFadeColor", frame.fadeColor);
    p.Set("uFade", frame.fade);
    p.Set("uPixelLights", frame.pixelLights);
    p.Set("uVertexLights", frame.vertexLights);
    // An array without lights is not sent; the count already sent tells the shader there are none.
    if (frame.pixelLights > 0) {
      glUniform4fv(glGetUniformLocation(p.Id(), "uPixelLightPosition"), frame.pixelLights,
                   &frame.pixelLightPosition[0].x);
      glUniform3fv(glGetUniformLocation(p.Id(), "uPixelLightColor"), frame.pixelLights, &frame.pixelLightColor[0].x);
    }
    if (frame.vertexLights > 0) {
      glUniform4fv(glGetUniformLocation(p.Id(), "uVertexLightPosition"), frame.vertexLights,
                   &frame.vertexLightPosition[0].x);
      glUniform3fv(glGetUniformLocation(p.Id(), "uVertexLightColor"), frame.vertexLights, &frame.vertexLightColor[0].x);
    }
  }
  return p;
}

// Fills the background with a sky from horizon to zenith. It needs the depth of the opaque things
// to be complete.
void SceneRenderer::DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& skyColor,
                            const glm::vec3& haze, const Sun& sun) {
  // At the far plane and behind everything drawn so far: only the uncovered pixels are
  // shaded.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The sky lies at the very depth the buffer was cleared to, so with GL_LESS it would fail
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  sky.Use();
  litInUse = nullptr;
  sky.Set("uInverseViewProjection", glm::inverse(viewProjection));
  sky.Set("uCameraPosition", eye);
  // Bluer than the base colour, and held at 1 so that no channel overshoots.
  sky.Set("uZenith", glm::min(skyColor * glm::vec3(0.9f, 1.05f, 1.35f), glm::vec3(1.0f)));
  // The same mix as `frame.fadeColor`, so distant things melt into the horizon without a seam;
  // change both together.
  sky.Set("uHorizon", glm::mix(skyColor, haze, 0.8f));
  sky.Set("uSunDirection", sun.direction);
  sky.Set("uSunColor", sun.color);
  sky.Set("uCells", glm::ivec2(shaders::kSkyColumns, shaders::kSkyRows));
  glBindVertexArray(emptyVao);
  // Six vertices, two triangles, for each cell of the grid, with no vertex buffer behind them.
  glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyColumns * shaders::kSkyRows * 6);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++drawCalls;
}

// Puts the finished picture into the window with the bloom and the camera's effects in a single
// pass. OnRender has already bound the window and set its viewport.
void SceneRenderer::DrawPost(bool glow) {
  post.Use();
  post.Set("uFrame", 0);
  post.Set("uBloom", 2);
  post.Set("uBloomOn", glow ? 1 : 0);
  post.Set("uBloomStrength", BloomPass::kStrength);
  glActiveTexture(GL_TEXTURE2);
  // With the bloom off the sampler still needs a texture, so it gets the frame itself.
  glBindTexture(GL_TEXTURE_2D, glow ? bloom.Result() : colorTexture);
  const fx::GlitchEffect* glitch = nullptr;
  const fx::TvNoiseEffect* noise = nullptr;
  if (engine::Camera* camera = engine::Camera::Drawing()) {
    glitch = camera->Owner().GetComponent<fx::GlitchEffect>();
    noise = camera->Owner().GetComponent<fx::TvNoiseEffect>();
  }
  const bool glitchOn = glitch != nullptr && glitch->IsActiveAndEnabled();
  const bool noiseOn = noise != nullptr && noise->IsActiveAndEnabled();
  post.Set("uGlitchOn", glitchOn ? 1 : 0);
  if (glitchOn) {
    const auto& look = glitch->CurrentLook();
    post.Set("uLineShift", look.lineShift);
    post.Set("uLineThreshold", look.lineThreshold);
    // The remainder keeps the seed small enough for a float to hold exactly: 20000 becomes 54.
    post.Set("uLineSeed", static_cast<float>(look.lineSeed % 9973u));
    post.Set("uJump", look.jumpOffset);
    post.Set("uShake", look.shake);
    post.Set("uColorSplit", look.colorSplit);
  }
  post.Set("uNoiseOn", noiseOn ? 1 : 0);
  if (noiseOn) {
    const auto& look = noise->CurrentLook();
    post.Set("uGrain", look.grain);
    post.Set("uGrainSeed", static_cast<float>(look.grainSeed % 9973u));
    post.Set("uScanLines", look.scanLines);
    post.Set("uScanCount", static_cast<float>(look.scanLineCount));
    post.Set("uRoll", look.rollPosition);
    post.Set("uBrightness", look.brightness);
  }
  // Unit 0 is left active, which the texture bindings elsewhere count on.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colorTexture);
  glBindVertexArray(emptyVao);
  // One triangle, with no vertex buffer behind it.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace desktop
