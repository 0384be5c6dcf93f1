#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kit {

class ThirdPersonController;

// Shows the soldier's stance on its box figure while the soldier has no animations.
// Crouched, the thighs swing forward by `crouchHipAngle` and the shins bend back at
// the knees by `crouchKneeAngle`, the feet stay flat and the figure sinks by what the
// bent legs lost in height, the torso upright over them. Lying down, the whole figure
// tips forward about its hips until it lies face down, its hips `proneLift` above the
// ground. It eases into a new stance at `blendSpeed` (share of the way a second), so a
// stance change reads as a movement rather than a jump. While the soldier's ragdoll
// has the body it leaves the figure alone.
//
// The figure is the skeleton's "Rig:Hips" with the legs "Rig:RightUpLeg" /
// "Rig:RightLeg" / "Rig:RightFoot" (and the left ones) below it; the pose moves the
// skeleton's root and the leg bones, never the hips the ragdoll drives.
class StancePose : public engine::Component {
public:
  static void Describe(engine::TypeDescription<StancePose>& d);

  // Authored.
  engine::Ref<engine::GameObject> skeleton;
  engine::Ref<ThirdPersonController> controller; // empty: the one on this object
  float crouchHipAngle = 70.0f;                  // degrees the thighs swing forward
  float crouchKneeAngle = 130.0f;                // degrees the shins bend back from the thighs
  float proneLift = 0.13f;                       // height of the hips above the ground, lying down
  float blendSpeed = 8.0f;

  // How far the figure is into crouching and into lying down (0..1 each).
  float Crouched() const { return crouched; }
  float Lying() const { return lying; }

protected:
  void OnLateUpdate() override;

private:
  struct Leg {
    engine::GameObject* thigh = nullptr;
    engine::GameObject* shin = nullptr;
    engine::GameObject* foot = nullptr;
    glm::quat thighRest{1, 0, 0, 0}, shinRest{1, 0, 0, 0}, footRest{1, 0, 0, 0};
    float thighLength = 0.0f, shinLength = 0.0f;
  };

  bool FindFigure(engine::GameObject& bones);
  void Pose(engine::GameObject& bones);

  engine::GameObject* figure = nullptr; // the skeleton the bones below were found on
  engine::GameObject* hips = nullptr;
  Leg legs[2];
  glm::vec3 rootRest{0.0f};
  glm::quat rootRestRotation{1, 0, 0, 0};
  float hipsHeight = 1.0f; // standing, above the skeleton's root
  float crouched = 0.0f;
  float lying = 0.0f;
  bool posed = false;
};

} // namespace kit
