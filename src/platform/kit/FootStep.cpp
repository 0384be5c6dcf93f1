/*
 * Adds up the distance moved over the ground plane each frame and plays a clip whenever a step
 * length is full. Enabling restarts the measurement at the current position, so a move made while
 * switched off is not counted.
 */
#include "platform/kit/FootStep.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/kit/ThirdPersonController.h"

namespace kit {

void FootStep::Describe(engine::TypeDescription<FootStep>& d) {
  d.Field("audioSource", &FootStep::audioSource);
  d.Field("clips", &FootStep::clips);
  d.Field("stepLength", &FootStep::stepLength);
  d.Field("volume", &FootStep::volume);
}
REGISTER_COMPONENT(FootStep);

void FootStep::OnEnable() {
  last = Owner().transform.Position();
  walked = 0.0f;
}

void FootStep::OnUpdate() {
  const glm::vec3 now = Owner().transform.Position();
  const glm::vec2 moved(now.x - last.x, now.z - last.z);
  // Updated before the grounded check, so distance covered in the air is dropped instead of
  // counted on landing.
  last = now;
  const ThirdPersonController* legs = GetComponent<ThirdPersonController>();
  if (legs != nullptr && !legs->IsGrounded()) {
    return;
  }
  walked += glm::length(moved);
  if (stepLength <= 0.0f || walked < stepLength) {
    return;
  }
  // The remainder carries over: 1.5 m walked at a step length of 1.4 leaves 0.1 m for the next
  // step.
  walked -= stepLength;
  ++steps;
  engine::AudioSource* source = audioSource.Get();
  if (source != nullptr && source->IsActiveAndEnabled() && !clips.empty()) {
    source->PlayOneShot(clips[next % clips.size()], volume);
    ++next;
  }
}

} // namespace kit
