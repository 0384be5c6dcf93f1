#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Where an object sits: position, rotation and scale relative to its parent, and the
// world values that follow from the chain of parents. Axes: x right, y up, z forward;
// angles are in degrees, applied roll (z), then pitch (x), then yaw (y).
class Transform {
public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 LocalPosition() const { return localPosition; }
  glm::quat LocalRotation() const { return localRotation; }
  glm::vec3 LocalScale() const { return localScale; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns by Euler angles (degrees) about the object's own axes.
  void Rotate(const glm::vec3& degrees);
  // Points the forward axis at `target` (world), keeping `up` as near up as it can.
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  // Parent-relative values are kept when the parent changes unless the caller asks
  // to keep the world pose (GameObject::SetParent does that).
  void MarkChanged() const;

  // A number that changes whenever the world pose (or scale) may have changed: the
  // object's own values or those of a parent. Two equal readings mean the same world
  // matrix, rotation and scale.
  std::uint64_t Version() const {
    Refresh();
    return version;
  }
  // Has the engine list the object each time it moves after it was last read (see
  // Engine::NoteMoved): the physics world re-places only what moved.
  void Watch() const { watched = true; }

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);

private:
  const Transform* ParentTransform() const;
  // Works the world values out again from the parent's, when a change made them stale.
  void Refresh() const {
    if (worldStale) {
      Recompute();
    }
  }
  void Recompute() const;

  GameObject& owner;
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  // The world values, kept until this object or a parent changes.
  mutable glm::mat4 world{1.0f};
  mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale{1.0f};
  mutable std::uint64_t version = 0;
  mutable bool worldStale = true;
  mutable bool watched = false;
};

} // namespace engine
