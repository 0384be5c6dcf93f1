#pragma once

#include "platform/engine/AssetStore.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/render/GltfModel.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Draws a glTF model on its object:
//   { "type": "ModelRenderer", "model": "models/soldier_male1.gltf", "skeleton": "/Soldier/Skeleton" }
//   { "type": "ModelRenderer", "model": "models/gun_m4.gltf", "camouflage": "textures/camo/M4_Camo1.png" }
//
// A skinned part follows the bones of `skeleton`: the objects under it named as the
// skin's joints (the skeleton object itself stands for the model's root node), so
// whatever moves the bones (clips, the ragdoll, a dead body left lying) moves the skin.
// A joint with no object of its name keeps its rest pose under its parent. Without a
// skeleton, and for parts that are not skinned, the model stands in its rest pose on
// this object (or on `follow`: an enemy's gun drawn in its hand). Parts whose material is named "camo" show
// `camouflage` when it is set. With `hideShapes` the box shapes of the figure (the mesh renderers of the objects named
// "Shape" right under a "Rig:" bone of the skeleton), which stood for the body before it had a model, are switched off
// as the renderer starts.
class ModelRenderer : public Component {
public:
  static void Describe(TypeDescription<ModelRenderer>& d);

  Asset<GltfModel> model;
  Ref<GameObject> skeleton;
  Ref<GameObject> follow; // empty: the model stands on this object; else on that one
  Asset<Texture> camouflage;
  Color tint = Color::White();
  bool castShadows = true;
  bool hideShapes = true;

  // The world matrix of every joint of `skin` times its inverse bind matrix: a vertex
  // of the skin goes to the world by the weighted sum of these.
  void SkinMatrices(int skin, std::vector<glm::mat4>& out) const;
  // Where a node of the model stands in the world (its bone's object when it has one).
  glm::mat4 NodeWorld(int node) const;
  // The bone object standing for the node, or nullptr.
  GameObject* Bone(int node) const;

  void SetCamouflage(std::shared_ptr<Texture> texture);

protected:
  void OnStart() override;

private:
  void Bind() const;

  mutable const GltfModel* boundModel = nullptr;
  mutable const GameObject* boundSkeleton = nullptr;
  mutable std::vector<Ref<GameObject>> bones; // per node; empty where none
};

} // namespace engine
