/*
 * Derives six normalised planes from a view-projection matrix, then rejects a sphere or box as
 * soon as one plane has it wholly outside.
 */
#include "platform/engine/render/ViewFrustum.h"

namespace engine {

ViewFrustum ViewFrustum::FromMatrix(const glm::mat4& m) {
  ViewFrustum f;
  // glm indexes by column first, so a row is gathered across the four columns.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // Inside means -w <= x <= w in clip space, so w + x >= 0 and w - x >= 0 each give a plane; y and
  // z follow suit.
  f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (auto& p : f.planes) {
    // Unit normals make the plane equation a true distance, which TouchesSphere compares with the
    // radius.
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f) {
      p /= length;
    }
  }
  return f;
}

bool ViewFrustum::TouchesSphere(const glm::vec3& centre, float radius) const {
  for (const auto& p : planes) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
      return false;
    }
  }
  return true;
}

bool ViewFrustum::TouchesBox(const glm::vec3& min, const glm::vec3& max) const {
  for (const auto& p : planes) {
    // The corner of the box furthest along the plane's inward normal.
    const glm::vec3 far(p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y, p.z >= 0.0f ? max.z : min.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) {
      return false;
    }
  }
  return true;
}

} // namespace engine
