/*
 * Draws the live glTF models twice over: DrawDepth into the shadow map and Draw into the scene,
 * each with its own program and its own view test. Both get their GPU copies from Upload, which
 * builds them on first use and marks them as used, and both load poses through Place. Sweep
 * removes the copies not asked for since the sweep before. A GL context must be current for
 * construction, drawing and sweeping, and the texture cache must outlive the drawer, which keeps a
 * reference to it.
 */
#include "platform/desktop/ModelDrawer.h"

#include "platform/desktop/ModelShaders.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/engine/render/ModelWorld.h"
#include "platform/engine/render/ViewFrustum.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <limits>

namespace desktop {

ModelDrawer::ModelDrawer(TextureCache& textures)
    : textures(textures), program(shaders::kModelVertex, shaders::kModelFragment),
      depth(shaders::kModelDepthVertex, shaders::kModelDepthFragment) {
  // A program that failed to build has id 0 and keeps location -1; its drawing method returns
  // before using it.
  if (program.Id() != 0) {
    jointsLocation = glGetUniformLocation(program.Id(), "uJoints");
  }
  if (depth.Id() != 0) {
    depthJointsLocation = glGetUniformLocation(depth.Id(), "uJoints");
  }
}

bool ModelDrawer::Ready(std::string& error) const {
  for (const GlProgram* p : {&program, &depth}) {
    if (p->Id() == 0) {
      error = p->Error();
      return false;
    }
  }
  return true;
}

// The model must not be null. Boxes and GPU parts are added in the order of Primitives(), and the
// drawing loops rely on one index fitting them all. The reference returned holds until Sweep
// erases the entry, as adding to a std::map does not move the others.
const ModelDrawer::Uploaded& ModelDrawer::Upload(const std::shared_ptr<engine::GltfModel>& model) {
  Uploaded& entry = uploaded[model.get()];
  entry.used = true;
  if (!entry.model) {
    entry.model = model;
    for (const auto& part : model->Primitives()) {
      entry.parts.push_back(std::make_unique<GpuModelPart>(part));
      // Starts inside out, so a part without vertices keeps low above high, which InView looks
      // for.
      glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
      for (const auto& v : part.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
      }
      entry.partBoxes.emplace_back(low, high);
    }
  }
  return entry;
}

// Clears the marks of the entries it keeps, so a copy survives when some draw asked for it between
// two sweeps. Models out of view count too, because Upload runs before the view test.
void ModelDrawer::Sweep() {
  for (auto it = uploaded.begin(); it != uploaded.end();) {
    if (!it->second.used) {
      it = uploaded.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

// The target must be the program in use, since glUniformMatrix4fv writes to the current one.
// skinSet carries the last loaded skin from part to part: for skins 0, 0, none, 0 the matrices are
// sent once, as a rigid part leaves them alone.
void ModelDrawer::Place(const engine::ModelRenderer& renderer, const engine::GltfModel::Primitive& part,
                        const GlProgram& target, int jointsAt, int& skinSet) {
  if (part.skin >= 0) {
    if (skinSet != part.skin) {
      renderer.SkinMatrices(part.skin, joints);
      // Joints past the shader's array are not sent.
      const auto count = static_cast<GLsizei>(std::min<std::size_t>(joints.size(), shaders::kMaxJoints));
      glUniformMatrix4fv(jointsAt, count, GL_FALSE, &joints[0][0][0]);
      skinSet = part.skin;
    }
    target.Set("uSkinned", 1);
  } else {
    target.Set("uSkinned", 0);
    target.Set("uModel", renderer.NodeWorld(part.node));
  }
}

namespace {

// How far a skin reaches past its bones: the flesh round a limb, the top of the head.
constexpr float kSkinReach = 0.35f;

void Grow(glm::vec3& low, glm::vec3& high, const glm::vec3& point) {
  low = glm::min(low, point);
  high = glm::max(high, point);
}

} // namespace

// Gathers one world box for the whole model and tests that, so parts are not culled singly. The
// bones follow the current pose, which the boxes taken from the vertices at upload would not.
bool ModelDrawer::InView(const engine::ModelRenderer& renderer, const Uploaded& gpu, const engine::ViewFrustum& view) {
  const engine::GltfModel& model = *gpu.model;
  glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  std::vector<bool> skinSeen(model.Skins().size(), false);
  for (std::size_t p = 0; p < gpu.parts.size(); ++p) {
    const engine::GltfModel::Primitive& part = model.Primitives()[p];
    if (part.skin >= 0) {
      const auto s = static_cast<std::size_t>(part.skin);
      // Parts often share a skin, so its bones are measured once.
      if (s < skinSeen.size() && !skinSeen[s]) {
        skinSeen[s] = true;
        for (int joint : model.Skins()[s].joints) {
          const glm::vec3 at(renderer.NodeWorld(joint)[3]);
          Grow(low, high, at - glm::vec3(kSkinReach));
          Grow(low, high, at + glm::vec3(kSkinReach));
        }
      }
      continue;
    }
    const auto& [boxLow, boxHigh] = gpu.partBoxes[p];
    if (boxLow.x > boxHigh.x) {
      continue; // a part without vertices
    }
    const glm::mat4 world = renderer.NodeWorld(part.node);
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner choose low or high on each axis: 5 is high x, low y, high z.
      const glm::vec3 local((corner & 1) != 0 ? boxHigh.x : boxLow.x, (corner & 2) != 0 ? boxHigh.y : boxLow.y,
                            (corner & 4) != 0 ? boxHigh.z : boxLow.z);
      Grow(low, high, glm::vec3(world * glm::vec4(local, 1.0f)));
    }
  }
  // If nothing was added the box is still inside out, and the model counts as out of view.
  return low.x <= high.x && view.TouchesBox(low, high);
}

void ModelDrawer::DrawDepth(const glm::mat4& lightViewProjection) {
  if (depth.Id() == 0) {
    return;
  }
  const std::vector<engine::ModelRenderer*> renderers = engine::ModelWorld::Current().LiveRenderers();
  if (renderers.empty()) {
    return;
  }
  depth.Use();
  depth.Set("uLight", lightViewProjection);
  // Tested against the sun's volume and not the camera's, so a model off screen can still throw
  // its shadow into the picture.
  const engine::ViewFrustum sun = engine::ViewFrustum::FromMatrix(lightViewProjection);
  for (engine::ModelRenderer* renderer : renderers) {
    if (!renderer->castShadows) {
      continue;
    }
    const auto& model = renderer->model.Shared();
    const Uploaded& gpu = Upload(model);
    if (!InView(*renderer, gpu, sun)) {
      continue;
    }
    // Matches no skin, so the first skinned part loads its matrices. It must start afresh for each
    // renderer, whose pose is its own.
    int skinSet = -2;
    for (std::size_t p = 0; p < gpu.parts.size(); ++p) {
      Place(*renderer, model->Primitives()[p], depth, depthJointsLocation, skinSet);
      gpu.parts[p]->Draw();
    }
  }
}

void ModelDrawer::Draw(const Frame& frame) {
  if (program.Id() == 0) {
    return;
  }
  // Reset before the empty check, so a frame without models reports 0 for both.
  drawn = culled = 0;
  const std::vector<engine::ModelRenderer*> renderers = engine::ModelWorld::Current().LiveRenderers();
  if (renderers.empty()) {
    return;
  }
  program.Use();
  program.Set("uViewProjection", frame.viewProjection);
  program.Set("uCameraPosition", frame.cameraPosition);
  program.Set("uSunDirection", frame.sunDirection);
  program.Set("uSunColor", frame.sunColor);
  program.Set("uAmbient", frame.ambient);
  program.Set("uFog", frame.fog ? 1 : 0);
  program.Set("uFogColor", frame.fogColor);
  program.Set("uFogDensity", frame.fogDensity);
  program.Set("uTexture", 0);
  program.Set("uShadowMap", 1);
  program.Set("uShadowOn", frame.shadowOn ? 1 : 0);
  program.Set("uShadowMatrix", frame.shadowMatrix);
  // The loop's texture binds must land on unit 0; on unit 1 they would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
  const engine::ViewFrustum view = engine::ViewFrustum::FromMatrix(frame.viewProjection);
  for (engine::ModelRenderer* renderer : renderers) {
    const auto& model = renderer->model.Shared();
    const Uploaded& gpu = Upload(model);
    if (!InView(*renderer, gpu, view)) {
      ++culled;
      continue;
    }
    ++drawn;
    int skinSet = -2; // the skin whose joint matrices are loaded
    const glm::vec4 tint = renderer->tint.ToVec4();
    for (std::size_t p = 0; p < gpu.parts.size(); ++p) {
      const engine::GltfModel::Primitive& part = model->Primitives()[p];
      Place(*renderer, part, program, jointsLocation, skinSet);
      // A camouflaged part takes the renderer's texture and the tint alone; its own base colour is
      // left out so that it does not stain the pattern.
      const bool camo = part.material == "camo" && renderer->camouflage;
      program.Set("uColor", camo ? tint : part.baseColor * tint);
      glBindTexture(GL_TEXTURE_2D, textures.Get(camo ? renderer->camouflage.Get() : nullptr));
      gpu.parts[p]->Draw();
    }
  }
}

} // namespace desktop
