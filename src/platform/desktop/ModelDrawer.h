#pragma once

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GpuModelPart.h"
#include "platform/desktop/TextureCache.h"

#include <glm/glm.hpp>

namespace engine {
class ModelRenderer;
class ViewFrustum;
} // namespace engine
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// Draws the scene's glTF models (the model world's live renderers): skinned parts with
// their joint matrices worked out on the CPU from the bones and the vertices moved on
// the GPU, other parts at their node. The scene renderer calls it inside its scene pass
// with the frame's camera and light. A model wholly out of the camera's view (or, for
// the shadow map, out of the sun's) is not drawn: its bounds are the box round its
// bones, grown by what the skin reaches past them, or the boxes of its rigid parts.
class ModelDrawer {
public:
  struct Frame {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 sunDirection{0.0f, 1.0f, 0.0f}; // towards the light
    glm::vec3 sunColor{1.0f};
    glm::vec3 ambient{0.3f};
    bool fog = false;
    glm::vec3 fogColor{0.5f};
    float fogDensity = 0.0f;
    bool shadowOn = false;        // the sun's shadow map is bound to texture unit 1
    glm::mat4 shadowMatrix{0.0f}; // from the world to the map's texels
  };

  explicit ModelDrawer(TextureCache& textures);
  // False (with the reason) when the shaders would not build.
  bool Ready(std::string& error) const;
  void Draw(const Frame& frame);
  // The models that cast shadows, into the bound shadow map, seen by `lightViewProjection`.
  void DrawDepth(const glm::mat4& lightViewProjection);
  // Forgets the GPU copies of models no longer in use (after a scene change).
  void Sweep();
  // Models drawn and left out as out of view by the last Draw.
  int Drawn() const { return drawn; }
  int Culled() const { return culled; }

private:
  struct Uploaded {
    std::shared_ptr<const engine::GltfModel> model; // kept so its address is not reused
    std::vector<std::unique_ptr<GpuModelPart>> parts;
    std::vector<std::pair<glm::vec3, glm::vec3>> partBoxes; // each part's box at its node
    bool used = true;
  };
  // Whether any of `renderer`'s model can show in `view`.
  static bool InView(const engine::ModelRenderer& renderer, const Uploaded& gpu, const engine::ViewFrustum& view);
  const Uploaded& Upload(const std::shared_ptr<engine::GltfModel>& model);
  // Sets the joints of `skin` (or the part's node) for `part` on `target`.
  void Place(const engine::ModelRenderer& renderer, const engine::GltfModel::Primitive& part, const GlProgram& target,
             int jointsAt, int& skinSet);

  TextureCache& textures;
  GlProgram program;
  GlProgram depth;
  int jointsLocation = -1;
  int depthJointsLocation = -1;
  std::map<const engine::GltfModel*, Uploaded> uploaded;
  std::vector<glm::mat4> joints;
  int drawn = 0;
  int culled = 0;
};

} // namespace desktop
