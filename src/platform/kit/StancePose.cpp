#include "platform/kit/StancePose.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/ThirdPersonController.h"

#include <algorithm>

namespace kit {

void StancePose::Describe(engine::TypeDescription<StancePose>& d) {
  d.Field("skeleton", &StancePose::skeleton);
  d.Field("controller", &StancePose::controller);
  d.Field("crouchHeight", &StancePose::crouchHeight);
  d.Field("proneHeight", &StancePose::proneHeight);
  d.Field("blendSpeed", &StancePose::blendSpeed);
}
REGISTER_COMPONENT(StancePose);

void StancePose::OnLateUpdate() {
  const ThirdPersonController* c = controller ? controller.Get() : GetComponent<ThirdPersonController>();
  engine::GameObject* bones = skeleton.Get();
  if (c == nullptr || bones == nullptr) {
    return;
  }
  const float wanted = c->IsProne() ? proneHeight : c->IsCrouching() ? crouchHeight : 1.0f;
  const float step = std::clamp(blendSpeed * static_cast<float>(engine::Time::DeltaTime()), 0.0f, 1.0f);
  height += (wanted - height) * step;
  if (std::abs(wanted - height) < 1e-3f) {
    height = wanted;
  }
  glm::vec3 scale = bones->transform.LocalScale();
  scale.y = height;
  bones->transform.SetLocalScale(scale);
}

} // namespace kit
