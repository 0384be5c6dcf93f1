/*
 * Poses a figure's legs and root from two weights, one for crouching and one for lying, that ease
 * towards the controller's stance. OnLateUpdate looks up the bones when the skeleton changes,
 * moves the weights and calls Pose only when one of them moved. Pose builds each transform from
 * the rest values FindFigure stored, not from the current ones, so errors do not add up over
 * frames.
 */
#include "platform/kit/StancePose.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

const glm::vec3 kSideways(1.0f, 0.0f, 0.0f);

// About +X a positive angle takes up towards +Z, the front. An upright body therefore tips
// forward, while a leg hanging down swings back, which is why the hip angle is negated in Pose.
glm::quat Swing(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kSideways);
}

// Eases `value` towards `wanted` by `step` of the way, landing on it when close.
void Ease(float& value, float wanted, float step) {
  value += (wanted - value) * step;
  if (std::abs(wanted - value) < 1e-3f) {
    value = wanted;
  }
}

} // namespace

void StancePose::Describe(engine::TypeDescription<StancePose>& d) {
  d.Field("skeleton", &StancePose::skeleton);
  d.Field("controller", &StancePose::controller);
  d.Field("crouchHipAngle", &StancePose::crouchHipAngle);
  d.Field("crouchKneeAngle", &StancePose::crouchKneeAngle);
  d.Field("proneLift", &StancePose::proneLift);
  d.Field("blendSpeed", &StancePose::blendSpeed);
}
REGISTER_COMPONENT(StancePose);

// Takes the transforms it finds as the rest pose, so it has to run before Pose has bent these
// bones.
bool StancePose::FindFigure(engine::GameObject& bones) {
  figure = &bones;
  hips = bones.FindByPath("Rig:Hips");
  rootRest = bones.transform.LocalPosition();
  rootRestRotation = bones.transform.LocalRotation();
  hipsHeight = hips != nullptr ? hips->transform.LocalPosition().y : 1.0f;
  const char* sides[2] = {"Right", "Left"};
  for (int i = 0; i < 2; ++i) {
    Leg& leg = legs[i];
    const std::string side = sides[i];
    leg.thigh = hips != nullptr ? hips->FindByPath("Rig:" + side + "UpLeg") : nullptr;
    leg.shin = leg.thigh != nullptr ? leg.thigh->FindByPath("Rig:" + side + "Leg") : nullptr;
    leg.foot = leg.shin != nullptr ? leg.shin->FindByPath("Rig:" + side + "Foot") : nullptr;
    // A leg with a bone missing is cleared as a whole, so Pose needs to test only the foot.
    if (leg.foot == nullptr) {
      leg = Leg{};
      continue;
    }
    leg.thighRest = leg.thigh->transform.LocalRotation();
    leg.shinRest = leg.shin->transform.LocalRotation();
    leg.footRest = leg.foot->transform.LocalRotation();
    // A child's local offset from its parent joint is the length of the bone between them.
    leg.thighLength = glm::length(leg.shin->transform.LocalPosition());
    leg.shinLength = glm::length(leg.foot->transform.LocalPosition());
  }
  return hips != nullptr;
}

void StancePose::Pose(engine::GameObject& bones) {
  // The legs: the thigh swings forward, the shin back under it, the foot level.
  const float hip = -crouchHipAngle * crouched;
  const float knee = crouchKneeAngle * crouched;
  float drop = 0.0f;
  for (Leg& leg : legs) {
    if (leg.foot == nullptr) {
      continue;
    }
    leg.thigh->transform.SetLocalRotation(Swing(hip) * leg.thighRest);
    leg.shin->transform.SetLocalRotation(Swing(knee) * leg.shinRest);
    // Level on the ground while crouched; lying down, the toes point away behind.
    leg.foot->transform.SetLocalRotation(Swing(-(hip + knee) + 90.0f * lying) * leg.footRest);
    // Height lost by the bent bones; the leg that lost more counts. With both bones 0.4 long and
    // the angles above, that is 0.4 * 0.658 + 0.4 * 0.5, about 0.46.
    drop = std::max(drop, leg.thighLength * (1.0f - std::cos(glm::radians(hip))) +
                              leg.shinLength * (1.0f - std::cos(glm::radians(hip + knee))));
  }
  // The root: tipped forward about the hips, which sit where the stance puts them.
  const glm::quat tip = Swing(90.0f * lying);
  const float standingHips = hipsHeight - drop;
  const float hipsY = standingHips + (proneLift - standingHips) * lying;
  const glm::vec3 hipsAt(0.0f, hipsY, 0.0f);
  bones.transform.SetLocalRotation(tip * rootRestRotation);
  // The root turns about its own origin, so it is shifted to bring the hips to hipsAt. Lying fully
  // with hips 1.0 up, the tip carries them to (0, 0, 1), and the root moves by (0, 0.13, -1).
  bones.transform.SetLocalPosition(rootRest + hipsAt - tip * glm::vec3(0.0f, hipsHeight, 0.0f));
}

void StancePose::OnLateUpdate() {
  const ThirdPersonController* c = controller ? controller.Get() : GetComponent<ThirdPersonController>();
  engine::GameObject* bones = skeleton.Get();
  if (c == nullptr || bones == nullptr) {
    return;
  }
  if (const Ragdoll* ragdoll = GetComponent<Ragdoll>(); ragdoll != nullptr && ragdoll->IsRagdollActive()) {
    return;
  }
  if (bones != figure && !FindFigure(*bones)) {
    return;
  }
  const float step = std::clamp(blendSpeed * static_cast<float>(engine::Time::DeltaTime()), 0.0f, 1.0f);
  const float wasCrouched = crouched, wasLying = lying;
  // Prone overrides crouching, so going from a crouch to lying down fades one weight out while the
  // other fades in.
  Ease(crouched, !c->IsProne() && c->IsCrouching() ? 1.0f : 0.0f, step);
  Ease(lying, c->IsProne() ? 1.0f : 0.0f, step);
  // Exact comparison works because Ease lands on its goal. The posed flag lets the first pass
  // through even if no weight moved.
  if (posed && crouched == wasCrouched && lying == wasLying) {
    return; // nothing moved: the bones keep their transforms and their caches
  }
  posed = true;
  Pose(*bones);
}

} // namespace kit
