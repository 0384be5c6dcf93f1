/*
 * Works out a pose for each node of a model from the states an animator is in, and writes it to
 * the bones in the late update. Apply has Prepare rebuild the per-node tables when the model
 * changes, starts from the model's own node transforms, lays each animator layer over the result
 * so far, and then moves the bones. The bend comes last, because it turns the world rotations that
 * the bones have just been given. All the per-node lists share the model's node index.
 */
#include "platform/engine/animation/SkeletonPose.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/ModelRenderer.h"

#include <algorithm>

namespace engine {
namespace {

// Puts `clip` at `time` into `out` for the nodes it moves; `share` of the way from
// what `out` held (1: the clip alone).
void Blend(const GltfModel::Clip& clip, float time, float share, const std::vector<bool>* mask,
           std::vector<SkeletonPose::Local>& out) {
  for (const GltfModel::Channel& channel : clip.channels) {
    const auto node = static_cast<std::size_t>(channel.node);
    // No mask means that every node may be moved, as for layer 0.
    if (mask != nullptr && !(*mask)[node]) {
      continue;
    }
    const glm::vec4 v = GltfModel::Sample(channel, time);
    SkeletonPose::Local& local = out[node];
    if (channel.path == GltfModel::Path::Rotation) {
      // The sample holds x, y, z, w, while the glm constructor takes w first.
      const glm::quat q(v.w, v.x, v.y, v.z);
      // A full share takes the sample as it is, so nothing of the old rotation remains; a partial
      // one is normalized again after the slerp. Channels that are neither rotation nor
      // translation are ignored.
      local.rotation = share >= 1.0f ? q : glm::normalize(glm::slerp(local.rotation, q, share));
    } else if (channel.path == GltfModel::Path::Translation) {
      local.position = glm::mix(local.position, glm::vec3(v), share);
    }
  }
}

} // namespace

void SkeletonPose::Describe(TypeDescription<SkeletonPose>& d) {
  d.Field("renderer", &SkeletonPose::renderer);
  d.Field("animator", &SkeletonPose::animator);
  d.Field("upperBody", &SkeletonPose::upperBody);
  d.Field("bendBones", &SkeletonPose::bendBones);
}
REGISTER_COMPONENT(SkeletonPose);

// Rebuilds the tables only when the model pointer differs from the last one, so calling it each
// frame is cheap. `upperBody` is therefore read only at a change of model. Losing the model
// empties the tables.
void SkeletonPose::Prepare() {
  const ModelRenderer* r = renderer ? renderer.Get() : Owner().GetComponent<ModelRenderer>();
  const GltfModel* model = r != nullptr ? r->model.Get() : nullptr;
  if (model == preparedFor) {
    return;
  }
  preparedFor = model;
  const std::size_t count = model != nullptr ? model->Nodes().size() : 0;
  animated.assign(count, false);
  upper.assign(count, false);
  pose.assign(count, Local{});
  if (model == nullptr) {
    return;
  }
  // Counts every clip, not just those playing: a bone moved only by another clip is still written,
  // and so returns to the model's own transform.
  for (const auto& clip : model->Clips()) {
    for (const auto& channel : clip.channels) {
      animated[static_cast<std::size_t>(channel.node)] = true;
    }
  }
  const int top = model->FindNode(upperBody);
  for (std::size_t n = 0; n < count; ++n) {
    // Climbs from each node to the root and marks it if `top` is on the way. With a chain 0, 1, 2
    // and `top` 1, node 2 passes 1 and is marked, node 1 marks itself, and node 0 ends unmarked. A
    // negative `top` would mark none.
    for (int p = static_cast<int>(n); p >= 0; p = model->Nodes()[static_cast<std::size_t>(p)].parent) {
      if (p == top) {
        upper[n] = true;
        break;
      }
    }
  }
}

void SkeletonPose::OnLateUpdate() {
  Apply();
}

void SkeletonPose::Apply() {
  ModelRenderer* r = renderer ? renderer.Get() : Owner().GetComponent<ModelRenderer>();
  Animator* a = animator ? animator.Get() : Owner().GetComponent<Animator>();
  if (r == nullptr || a == nullptr || !a->IsActiveAndEnabled() || !a->controller) {
    return;
  }
  Prepare();
  const GltfModel* model = r->model.Get();
  if (model == nullptr) {
    return;
  }
  const auto& nodes = model->Nodes();
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    // Starting afresh each time keeps the last frame's pose from leaking into this one.
    pose[n] = Local{nodes[n].translation, nodes[n].rotation};
  }
  const auto& layers = a->controller->Layers();
  for (int layer = 0; layer < a->LayerCount(); ++layer) {
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    const auto clipAt = [&](const std::string& stateName, double time, float& clipTime) -> const GltfModel::Clip* {
      const int s = layers[static_cast<std::size_t>(layer)].FindState(stateName);
      if (s < 0) {
        return nullptr;
      }
      const auto& state = states[static_cast<std::size_t>(s)];
      const GltfModel::Clip* clip = model->FindClip(state.clip);
      if (clip == nullptr) {
        return nullptr;
      }
      // Stretches the clip over the state's length: 0.5 s into a state of 2 s is a share of 0.25,
      // which in a clip of 1.2 s is 0.3 s. A time past the length holds the clip's last moment.
      const double share = state.length > 0.0 ? std::clamp(time / state.length, 0.0, 1.0) : 1.0;
      clipTime = static_cast<float>(share) * clip->duration;
      return clip;
    };
    const std::vector<bool>* mask = layer == 0 ? nullptr : &upper;
    // Each side of a cross-fade is its clip over the layers below (a state without a
    // clip is those layers alone); the layer's pose mixes them by the weight.
    float leavingTime = 0.0f, currentTime = 0.0f;
    const GltfModel::Clip* current = clipAt(a->CurrentStateName(layer), a->StateTime(layer), currentTime);
    layerPose = pose;
    if (current != nullptr) {
      Blend(*current, currentTime, 1.0f, mask, layerPose);
    }
    if (a->IsInTransition(layer)) {
      leavingPose = pose;
      if (const GltfModel::Clip* leaving =
              clipAt(a->LeavingStateName(layer), a->LeavingStateTime(layer), leavingTime)) {
        Blend(*leaving, leavingTime, 1.0f, mask, leavingPose);
      }
      const float weight = static_cast<float>(a->TransitionWeight(layer));
      for (std::size_t n = 0; n < nodes.size(); ++n) {
        // Weight 0 is the state being left and 1 the current one. Nodes outside the mask are equal
        // on both sides, so the mix leaves them as the lower layers had them.
        layerPose[n].position = glm::mix(leavingPose[n].position, layerPose[n].position, weight);
        layerPose[n].rotation = glm::normalize(glm::slerp(leavingPose[n].rotation, layerPose[n].rotation, weight));
      }
    }
    // Makes this layer's result the base for the next. The old buffer becomes scratch space,
    // overwritten by the copy at the start of the next round.
    pose.swap(layerPose);
  }
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (!animated[n]) {
      continue;
    }
    if (GameObject* bone = r->Bone(static_cast<int>(n))) {
      bone->transform.SetLocalPosition(pose[n].position);
      bone->transform.SetLocalRotation(pose[n].rotation);
    }
  }
  if (bend == 0.0f || bendBones.empty()) {
    return;
  }
  // Each bone by its share, about one axis of the world: in whatever order the bones
  // come, each ends turned by its own share and those of the bent bones above it.
  const glm::quat turn = glm::angleAxis(glm::radians(-bend / static_cast<float>(bendBones.size())),
                                        glm::normalize(Owner().transform.Right()));
  // With a bend of 30 and three bones in one chain, each gets 10 degrees, so they end up turned by
  // 10, 20 and 30. The share divides by the number of names listed, whether or not each is found.
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    GameObject* bone = animated[n] ? r->Bone(static_cast<int>(n)) : nullptr;
    if (bone != nullptr && std::find(bendBones.begin(), bendBones.end(), bone->name) != bendBones.end()) {
      // Multiplying on the left turns the bone about the world axis rather than its own.
      bone->transform.SetRotation(turn * bone->transform.Rotation());
    }
  }
}

} // namespace engine
