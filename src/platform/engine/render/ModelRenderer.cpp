/*
 * Matches the nodes of a glTF model to the objects under a skeleton and turns them into world
 * matrices for skinning. SkinMatrices asks NodeWorld for each joint, and NodeWorld and Bone both
 * call Bind first, which redoes the matching only when its inputs changed. The cache holds
 * references to objects, not their matrices, so a bone that moves shows at the next call without a
 * new match.
 */
#include "platform/engine/render/ModelRenderer.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/MeshRenderer.h"

#include <functional>

namespace engine {

void ModelRenderer::Describe(TypeDescription<ModelRenderer>& d) {
  d.Field("model", &ModelRenderer::model);
  d.Field("skeleton", &ModelRenderer::skeleton);
  d.Field("follow", &ModelRenderer::follow);
  d.Field("camouflage", &ModelRenderer::camouflage);
  d.Field("tint", &ModelRenderer::tint);
  d.Field("castShadows", &ModelRenderer::castShadows);
  d.Field("hideShapes", &ModelRenderer::hideShapes);
}
REGISTER_COMPONENT(ModelRenderer);

void ModelRenderer::OnStart() {
  if (!hideShapes || !skeleton) {
    return;
  }
  // Only the figure's own shapes: a gun in the hand keeps its look.
  for (MeshRenderer* shape : skeleton->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
    const GameObject& holder = shape->Owner();
    if (holder.name == "Shape" && holder.Parent() != nullptr && holder.Parent()->name.starts_with("Rig:")) {
      shape->SetEnabled(false);
    }
  }
}

void ModelRenderer::SetCamouflage(std::shared_ptr<Texture> texture) {
  camouflage = Asset<Texture>(texture ? texture->Name() : std::string(), std::move(texture));
}

void ModelRenderer::Bind() const {
  const GltfModel* m = model.Get();
  GameObject* root = skeleton.Get();
  // A match is kept as long as the model, the skeleton object and the node count stay the same; a
  // null model counts as 0 nodes.
  if (m == boundModel && root == boundSkeleton && bones.size() == (m ? m->Nodes().size() : 0)) {
    return;
  }
  boundModel = m;
  boundSkeleton = root;
  // There is one entry for each node even without a skeleton, so NodeWorld can index `bones` by
  // node and find them all empty.
  bones.assign(m ? m->Nodes().size() : 0, Ref<GameObject>());
  if (m == nullptr || root == nullptr) {
    return;
  }
  // Each node of the model's tree is matched under the object that matched its parent;
  // the root nodes stand for the skeleton object, or for a child of it of their name.
  const auto& nodes = m->Nodes();
  std::vector<GameObject*> found(nodes.size(), nullptr);
  // Asks for the parent first, by recursion, so nodes may come in any order in the model. `found`
  // remembers the hits; null there means either not visited or not matched, so a missing node is
  // simply looked up again.
  std::function<GameObject*(int)> match = [&](int n) -> GameObject* {
    if (found[static_cast<std::size_t>(n)] != nullptr) {
      return found[static_cast<std::size_t>(n)];
    }
    const auto& node = nodes[static_cast<std::size_t>(n)];
    GameObject* result = nullptr;
    if (node.parent < 0) {
      result = node.name == root->name ? root : root->FindByPath(node.name);
    } else if (GameObject* parent = match(node.parent)) {
      // Only direct children are searched and the first of a repeated name wins. When an object is
      // missing, the nodes below it stay unmatched too, even if objects of their names exist
      // elsewhere.
      for (const auto& child : parent->Children()) {
        if (child->name == node.name) {
          result = child.get();
          break;
        }
      }
    }
    found[static_cast<std::size_t>(n)] = result;
    return result;
  };
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    bones[n] = Ref<GameObject>(match(static_cast<int>(n)));
  }
}

GameObject* ModelRenderer::Bone(int node) const {
  Bind();
  return node >= 0 && static_cast<std::size_t>(node) < bones.size() ? bones[static_cast<std::size_t>(node)].Get()
                                                                    : nullptr;
}

glm::mat4 ModelRenderer::NodeWorld(int node) const {
  const GltfModel& m = model.Require();
  Bind();
  // Up the tree to the first node with a bone; the model's root stands on this object.
  glm::mat4 local(1.0f);
  for (int n = node; n >= 0; n = m.Nodes()[static_cast<std::size_t>(n)].parent) {
    if (GameObject* bone = bones[static_cast<std::size_t>(n)].Get()) {
      return bone->transform.LocalToWorld() * local;
    }
    // Each parent's rest matrix goes on the left. If node 7 hangs under node 5 and only 5 has a
    // bone, `local` becomes the rest matrix of 7 and the result is the world matrix of 5's bone
    // times that.
    local = m.RestLocal(n) * local;
  }
  const GameObject* on = follow ? follow.Get() : &Owner();
  return on->transform.LocalToWorld() * local;
}

void ModelRenderer::SkinMatrices(int skin, std::vector<glm::mat4>& out) const {
  const GltfModel& m = model.Require();
  const GltfModel::Skin& s = m.Skins().at(static_cast<std::size_t>(skin));
  // The matrices come out in the order of the skin's joints, which is what a vertex's joint
  // indices refer to. `inverseBind` is read at the same index, so it needs an entry for each
  // joint.
  out.resize(s.joints.size());
  for (std::size_t j = 0; j < s.joints.size(); ++j) {
    out[j] = NodeWorld(s.joints[j]) * s.inverseBind[j];
  }
}

} // namespace engine
