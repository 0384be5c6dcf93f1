/*
 * Stores each object's pose relative to its parent and works out the world pose only when it is
 * read. The local setters write a value and call MarkChanged, which marks the object and its
 * descendants stale; a world read then runs Recompute, which brings the parent up to date first.
 * World setters convert their value into the parent's space and hand it to the local setters.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
  // Inverse of FromEuler (yaw * pitch * roll); angles in [0, 360).
  const glm::quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; for R = Ry * Rx * Rz: m[2][1] = -sin(pitch).
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  // Within about 0.8 degrees of vertical the cosine of the pitch nears zero, and the atan2
  // arguments used here would shrink towards noise.
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  glm::vec3 e = glm::degrees(glm::vec3(pitch, yaw, roll));
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fmod(e[i], 360.0f);
    if (e[i] < 0.0f) {
      e[i] += 360.0f;
    }
    // A rounding error such as -0.0001 has just become about 359.9999; it snaps to 0 instead of
    // reading as a full turn.
    if (e[i] >= 359.9995f) {
      e[i] = 0.0f;
    }
  }
  return e;
}

const Transform* Transform::ParentTransform() const {
  GameObject* parent = owner.Parent();
  return parent != nullptr ? &parent->transform : nullptr;
}

// The early return relies on Recompute refreshing the parent before a child becomes fresh. Several
// changes with no read between them therefore raise the version, and notify the engine, only once.
void Transform::MarkChanged() const {
  if (worldStale) {
    return; // everything below is stale already
  }
  worldStale = true;
  ++version;
  if (const Scene* scene = owner.OwnerScene()) {
    Engine& engine = scene->OwnerEngine();
    engine.NotePoseChange();
    if (watched) {
      engine.NoteMoved(owner);
    }
  }
  for (const auto& child : owner.Children()) {
    child->transform.MarkChanged();
  }
}

void Transform::Recompute() const {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.0f), localScale);
  if (const Transform* parent = ParentTransform()) {
    parent->Refresh();
    world = parent->world * local;
    worldRotation = glm::normalize(parent->worldRotation * localRotation);
    // Multiplied axis by axis without regard to rotation, so the skew of a turned child under an
    // unevenly scaled parent shows only in the matrix.
    worldScale = parent->worldScale * localScale;
  } else {
    world = local;
    worldRotation = localRotation;
    worldScale = localScale;
  }
  worldStale = false;
}

const glm::mat4& Transform::LocalToWorld() const {
  Refresh();
  return world;
}

glm::vec3 Transform::LocalEulerAngles() const {
  return ToEuler(localRotation);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition = p;
  MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation = glm::normalize(q);
  MarkChanged();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(FromEuler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale = s;
  MarkChanged();
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
  Refresh();
  return worldRotation;
}

glm::vec3 Transform::EulerAngles() const {
  return ToEuler(Rotation());
}

glm::vec3 Transform::LossyScale() const {
  Refresh();
  return worldScale;
}

void Transform::SetPosition(const glm::vec3& p) {
  const Transform* parent = ParentTransform();
  // With an unturned, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as (2,
  // 0, 0).
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
  const Transform* parent = ParentTransform();
  // Solves parent * local = q for the local rotation.
  SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(worldPoint, 1.0f));
}

void Transform::Rotate(const glm::vec3& degrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation * FromEuler(degrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 forward = target - Position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(forward) < 1e-6f) {
    return;
  }
  forward = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, forward);
  // When up is parallel to forward their cross product vanishes, so world z stands in: looking
  // along (0, 1, 0) gives right = (-1, 0, 0).
  if (glm::length(right) < 1e-6f) {
    right = glm::cross(glm::vec3(0, 0, 1), forward);
  }
  right = glm::normalize(right);
  // Both inputs are perpendicular unit vectors, so the result needs no normalizing. The three
  // columns below are where local x, y and z end up.
  const glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

} // namespace engine
