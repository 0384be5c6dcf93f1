#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class Animator;
class ModelRenderer;

// Poses the bones of a model renderer's skeleton from the clips of its model, as the
// animator on this object plays them:
//   { "type": "SkeletonPose", "renderer": "/Soldier", "upperBody": "Rig:Spine1" }
//
// Each layer of the animator plays its current state's clip (the clip of that name in
// the model, at the share of the state's length the animator is at) and, during a
// cross-fade, the clip of the state it is leaving, mixed by the transition weight.
// Layer 0 poses the whole body; every further layer poses only the `upperBody` bone and
// the bones below it, over what the layers before it gave. A state whose clip the model
// lacks (an "Empty" state) adds nothing, so a layer fading into or out of it fades its
// pose in or out. Bones that no clip of the model moves are left alone, as is every
// bone while the animator is off (the ragdoll has the body, or the dead lie still).
//
// Over the clips, the body may bend up or down by a number of degrees (SetBend: the
// aim's pitch, so that a soldier aims where he looks): the `bendBones` share the bend
// equally, each turned about the object's right axis after the clips posed it. Only
// bones the clips pose are bent, so the bend never adds up from frame to frame.
class SkeletonPose : public Component {
public:
  static void Describe(TypeDescription<SkeletonPose>& d);

  Ref<ModelRenderer> renderer; // empty: the one on this object
  Ref<Animator> animator;      // empty: the one on this object
  std::string upperBody = "Rig:Spine1";
  std::vector<std::string> bendBones;

  // Degrees the body bends up (down when below 0) from the next pose on.
  void SetBend(float degrees) { bend = degrees; }
  float Bend() const { return bend; }

  // The pose worked out in the last update, per node of the model: local place and turn.
  struct Local {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  const std::vector<Local>& Pose() const { return pose; }
  // Works the pose out now and puts the bones there (the update does this each frame).
  void Apply();

protected:
  void OnLateUpdate() override;

private:
  void Prepare();

  float bend = 0.0f;
  const void* preparedFor = nullptr;
  std::vector<bool> animated; // per node: some clip of the model moves it
  std::vector<bool> upper;    // per node: the upper-body layers move it
  std::vector<Local> pose;
  std::vector<Local> layerPose;
  std::vector<Local> leavingPose;
};

} // namespace engine
