/*
 * Copies vectors, rotations and poses between glm and Bullet, ToBullet one way and ToGlm or ToPose
 * back. A pose carries no scale.
 */
#pragma once

#include "platform/physics/Pose.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the game's math types and Bullet's.
namespace physics {

inline btVector3 ToBullet(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBullet(const Pose& pose) {
  return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
  // glm's constructor takes w first, Bullet's takes it last.
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline Pose ToPose(const btTransform& t) {
  // Normalised so that rounding in Bullet's matrix does not leave a rotation off unit length.
  return Pose{ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation()))};
}

} // namespace physics
