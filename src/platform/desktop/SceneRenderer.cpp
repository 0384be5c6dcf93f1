#include "platform/desktop/SceneRenderer.h"

#include "platform/desktop/Shaders.h"
#include "platform/desktop/Window.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/engine/render/Terrain.h"
#include "platform/fx/GlitchEffect.h"
#include "platform/fx/TvNoiseEffect.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

SceneRenderer::SceneRenderer(Window& window)
    : window(window), lit(shaders::kLitVertex, shaders::kLitFragment),
      post(shaders::kPostVertex, shaders::kPostFragment) {
  glGenVertexArrays(1, &emptyVao);
}

SceneRenderer::~SceneRenderer() {
  if (frameBuffer != 0) {
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffers(1, &depthBuffer);
  }
  glDeleteVertexArrays(1, &emptyVao);
}

bool SceneRenderer::Ready(std::string& error) const {
  if (lit.Id() == 0) {
    error = lit.Error();
    return false;
  }
  if (post.Id() == 0) {
    error = post.Error();
    return false;
  }
  return true;
}

void SceneRenderer::OnSceneChanged() {
  terrains.clear();
  textures.Sweep();
}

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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const GpuMesh& SceneRenderer::TerrainMesh(const engine::Terrain& terrain) {
  auto& mesh = terrains[&terrain];
  if (!mesh) {
    mesh = std::make_unique<GpuMesh>(MeshData::FromTerrain(terrain));
  }
  return *mesh;
}

void SceneRenderer::OnRender() {
  const int width = window.Width(), height = window.Height();
  if (width <= 0 || height <= 0) {
    return;
  }
  EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glViewport(0, 0, width, height);
  DrawScene(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  DrawPost(width, height);
}

void SceneRenderer::DrawScene(int width, int height) {
  engine::Camera* camera = engine::Camera::Drawing();
  const engine::Color clear = camera != nullptr ? camera->clearColor : engine::Color(0.05f, 0.05f, 0.07f, 1.0f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr) {
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  camera->SetAspect(static_cast<float>(width) / static_cast<float>(height));
  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  camera->ResetAspect();

  auto& world = engine::RenderWorld::Current();
  glm::vec3 sunDirection(0.3f, 1.0f, -0.4f);
  glm::vec3 sunColor(0.0f);
  for (engine::Light* light : world.LiveLights()) {
    if (light->lightType == engine::LightType::Directional) {
      sunDirection = -light->Owner().transform.Forward();
      sunColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
      break;
    }
  }
  const engine::Color ambient = engine::RenderSettings::AmbientColor();
  const engine::Color fog = engine::RenderSettings::FogColor();

  lit.Use();
  lit.Set("uViewProjection", viewProjection);
  lit.Set("uCameraPosition", camera->Owner().transform.Position());
  lit.Set("uSunDirection", glm::normalize(sunDirection));
  lit.Set("uSunColor", sunColor);
  lit.Set("uAmbient", glm::vec3(ambient.r, ambient.g, ambient.b));
  lit.Set("uFog", engine::RenderSettings::Fog() ? 1 : 0);
  lit.Set("uFogColor", glm::vec3(fog.r, fog.g, fog.b));
  lit.Set("uFogDensity", engine::RenderSettings::FogDensity());
  lit.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);

  for (engine::MeshRenderer* renderer : world.LiveRenderers()) {
    const engine::GameObject& object = renderer->Owner();
    glm::mat4 model = object.transform.LocalToWorld();
    const GpuMesh* mesh = nullptr;
    if (renderer->mesh == engine::MeshShape::Terrain) {
      const engine::Terrain* terrain = renderer->TerrainMesh();
      if (terrain == nullptr) {
        continue;
      }
      mesh = &TerrainMesh(*terrain);
    } else {
      auto& shape = shapes[static_cast<int>(renderer->mesh)];
      if (!shape) {
        switch (renderer->mesh) {
        case engine::MeshShape::Box:
          shape = std::make_unique<GpuMesh>(MeshData::Box());
          break;
        case engine::MeshShape::Sphere:
          shape = std::make_unique<GpuMesh>(MeshData::Sphere());
          break;
        case engine::MeshShape::Capsule:
          shape = std::make_unique<GpuMesh>(MeshData::Capsule());
          break;
        case engine::MeshShape::Cylinder:
          shape = std::make_unique<GpuMesh>(MeshData::Cylinder());
          break;
        case engine::MeshShape::Plane:
          shape = std::make_unique<GpuMesh>(MeshData::Plane());
          break;
        default:
          shape = std::make_unique<GpuMesh>(MeshData::Quad());
          break;
        }
      }
      mesh = shape.get();
      model = model * glm::scale(glm::mat4(1.0f), renderer->size);
    }
    const engine::Material* material = renderer->SharedMaterial();
    const engine::Color color = material != nullptr ? material->GetColor() : engine::Color::White();
    lit.Set("uModel", model);
    lit.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    lit.Set("uColor", color.ToVec4());
    lit.Set("uUvScale", material != nullptr ? material->MainTextureScale() : glm::vec2(1.0f));
    lit.Set("uUvOffset", material != nullptr ? material->MainTextureOffset() : glm::vec2(0.0f));
    glBindTexture(GL_TEXTURE_2D, textures.Get(material != nullptr ? material->MainTexture() : nullptr));
    mesh->Draw();
  }
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawPost(int /*width*/, int /*height*/) {
  post.Use();
  post.Set("uFrame", 0);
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
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colorTexture);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace desktop
