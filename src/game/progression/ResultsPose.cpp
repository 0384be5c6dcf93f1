/*
 * Turns a few bones of a figure towards a win or a lose pose. OnStart finds the bones and records
 * their rest rotations; OnLateUpdate moves two weights after the animator's state and rebuilds
 * each rotation from rest, so nothing adds up from frame to frame.
 */
#include "game/progression/ResultsPose.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/animation/Animator.h"

#include <algorithm>

namespace game {
namespace {

struct BonePose {
  const char* path;
  glm::vec3 win;
  glm::vec3 lose;
};

// Degrees about the bone's own axes, from its rest pose.
const BonePose kPoses[] = {
    {"Rig:Hips/Rig:Spine/Rig:Spine1", {-6, 0, 0}, {18, 0, 0}},
    {"Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck", {-12, 0, 0}, {34, 0, 0}},
    {"Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:RightShoulder/Rig:RightArm", {0, 0, 160}, {8, 0, -6}},
    {"Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:RightShoulder/Rig:RightArm/Rig:RightForeArm",
     {0, 0, 30},
     {-10, 0, 0}},
    {"Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:LeftShoulder/Rig:LeftArm", {0, 0, -20}, {8, 0, 6}},
    {"Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:LeftShoulder/Rig:LeftArm/Rig:LeftForeArm", {0, 0, 0}, {-10, 0, 0}},
};

// Moves a weight one step up or down within 0 to 1. At a blendSpeed of 6 and a frame of 1/60 s the
// step is 0.1, so a full change takes about ten frames.
float Toward(float value, bool on, float step) {
  return std::clamp(value + (on ? step : -step), 0.0f, 1.0f);
}

} // namespace

void ResultsPose::Describe(engine::TypeDescription<ResultsPose>& d) {
  d.Field("skeleton", &ResultsPose::skeleton);
  d.Field("blendSpeed", &ResultsPose::blendSpeed);
}
REGISTER_COMPONENT(ResultsPose);

void ResultsPose::OnStart() {
  animator = Owner().GetComponent<engine::Animator>();
  bones.clear();
  for (const BonePose& pose : kPoses) {
    if (engine::GameObject* bone = skeleton->FindByPath(pose.path)) {
      // The rotation held at this moment becomes the rest pose that later frames start from.
      bones.push_back(Bone{bone, bone->transform.LocalRotation(), pose.win, pose.lose});
    }
  }
}

void ResultsPose::OnLateUpdate() {
  const bool winning = animator != nullptr && animator->IsInState("Win");
  const bool losing = animator != nullptr && animator->IsInState("Lose");
  const float step = blendSpeed * static_cast<float>(engine::Time::DeltaTime());
  won = Toward(won, winning, step);
  lost = Toward(lost, losing, step);
  for (const Bone& bone : bones) {
    // Both weights can be above 0 while one pose gives way to the other, and the offsets then add
    // up.
    const glm::vec3 degrees = bone.win * won + bone.lose * lost;
    bone.object->transform.SetLocalRotation(bone.rest * glm::quat(glm::radians(degrees)));
  }
}

} // namespace game
