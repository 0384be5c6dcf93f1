/*
 * Eases a yaw and pitch toward the aim direction and writes them onto the head as a rotation
 * relative to its starting pose. That pose is read once in OnStart, and nothing turns until it is
 * known.
 */
#include "platform/kit/HeadTrack.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeDescription.h"
#include "platform/kit/ShooterInput.h"

#include <algorithm>
#include <cmath>

namespace kit {

void HeadTrack::Describe(engine::TypeDescription<HeadTrack>& d) {
  d.Field("head", &HeadTrack::head);
  d.Field("shooterInput", &HeadTrack::shooterInput);
  d.Field("maxYaw", &HeadTrack::maxYaw);
  d.Field("maxPitch", &HeadTrack::maxPitch);
  d.Field("speed", &HeadTrack::speed);
}
REGISTER_COMPONENT(HeadTrack);

void HeadTrack::OnStart() {
  if (const engine::GameObject* h = head.Get()) {
    rest = h->transform.LocalRotation();
    hasRest = true;
  }
}

void HeadTrack::OnLateUpdate() {
  engine::GameObject* h = head.Get();
  const ShooterInput* input = shooterInput ? shooterInput.Get() : GetComponent<ShooterInput>();
  if (h == nullptr || input == nullptr || !hasRest) {
    return;
  }
  // The aim in the soldier's own axes.
  const glm::vec3 local = Owner().transform.InverseTransformDirection(input->AimDirection());
  const float length = glm::length(local);
  if (length < 1e-6f) {
    return;
  }
  const glm::vec3 aim = local / length;
  // In local axes z is ahead and x is sideways, so an aim of (1, 0, 1) gives a yaw of 45 degrees.
  // The y is negated because a positive turn about x tips the head down. The inner clamp keeps
  // rounding from pushing asin out of its range.
  const glm::vec2 wanted(std::clamp(glm::degrees(std::atan2(aim.x, aim.z)), -maxYaw, maxYaw),
                         std::clamp(glm::degrees(std::asin(std::clamp(-aim.y, -1.0f, 1.0f))), -maxPitch, maxPitch));
  // Capped at 1 so that a long frame lands on the target instead of overshooting: speed 8 over 0.2
  // s would give 1.6.
  const float step = std::clamp(speed * static_cast<float>(engine::Time::DeltaTime()), 0.0f, 1.0f);
  turn += (wanted - turn) * step;
  h->transform.SetLocalRotation(glm::angleAxis(glm::radians(turn.x), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(turn.y), glm::vec3(1, 0, 0)) * rest);
}

void HeadTrack::OnDisable() {
  turn = glm::vec2(0.0f);
  if (engine::GameObject* h = head.Get(); h != nullptr && hasRest) {
    h->transform.SetLocalRotation(rest);
  }
}

} // namespace kit
