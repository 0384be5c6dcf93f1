/*
 * Each fixed step places this object behind the target and turns it to face it. Heading and height
 * are eased from the camera's own transform, which carries the state from one step to the next,
 * while the distance takes effect at once. Without a target the camera stays where it is.
 */
#include "game/player/SmoothFollow.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

float Lerp(float from, float to, float t) {
  // The clamp keeps a long step from overshooting: damping 2 with a step of 0.6 gives 1.2, which
  // lands exactly on `to`.
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Moves an angle (degrees) toward another the shorter way round.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10 the difference -340 becomes 20, a short turn forward through 0; from 10 to 350
  // it is 340, which the last test makes -20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0.0f) {
    delta += 360.0f;
  }
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void SmoothFollow::Describe(engine::TypeDescription<SmoothFollow>& d) {
  d.Field("target", &SmoothFollow::target);
  d.Field("distance", &SmoothFollow::distance);
  d.Field("height", &SmoothFollow::height);
  d.Field("heightDamping", &SmoothFollow::heightDamping);
  d.Field("rotationDamping", &SmoothFollow::rotationDamping);
  d.Field("isCam", &SmoothFollow::isCam);
  d.Operation("PositionReverse", &SmoothFollow::PositionReverse);
  d.Operation("isCamTrue", &SmoothFollow::isCamTrue);
  d.Operation("isCamFalse", &SmoothFollow::isCamFalse);
}
REGISTER_COMPONENT(SmoothFollow);

void SmoothFollow::OnStart() {
  isCam = false;
}

void SmoothFollow::OnFixedStep() {
  engine::GameObject* followed = target.Get();
  if (followed == nullptr) {
    return;
  }
  const engine::Transform& aim = followed->transform;
  engine::Transform& camera = GetTransform();
  const float step = static_cast<float>(engine::Time::DeltaTime());

  const float wantedAngle = aim.EulerAngles().y;
  const float wantedHeight = aim.Position().y + height;
  const float angle = LerpAngle(camera.EulerAngles().y, wantedAngle, rotationDamping * step);
  const float cameraHeight = Lerp(camera.Position().y, wantedHeight, heightDamping * step);

  const glm::vec3 behind = engine::Transform::FromEuler(glm::vec3(0.0f, angle, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 position = aim.Position() - behind * distance;
  // `behind` is level, so the point computed so far is at the target's own height; the eased
  // height must go in before LookAt, which aims from the final position.
  position.y = cameraHeight;
  camera.SetPosition(position);
  camera.LookAt(aim.Position());
}

void SmoothFollow::PositionReverse() {
  distance = 7.0f;
  height = 2.0f;
}

void SmoothFollow::isCamTrue() {
  isCam = true;
}

void SmoothFollow::isCamFalse() {
  isCam = false;
}

} // namespace game
