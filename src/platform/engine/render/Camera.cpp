/*
 * Turns a camera's settings and its object's transform into matrices, converts between world
 * points and screen pixels, and picks the camera in use from the render world's list.
 * WorldToScreenPoint goes through both matrices, with z flipped in ViewMatrix, while
 * ScreenPointToRay works directly in object space and needs no flip. Both depend on the same field
 * of view and aspect, so a change to the projection must be matched in the ray for a point to map
 * there and back.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/RenderWorld.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {

void Camera::Describe(TypeDescription<Camera>& d) {
  // The tangent of half this angle grows without bound towards 180 degrees, so the range ends at
  // 179.
  d.Field("fieldOfView", &Camera::fieldOfView, FieldRange::AboveUpTo(0, 179));
  d.Field("nearClip", &Camera::nearClip, FieldRange::Above(0));
  d.Field("farClip", &Camera::farClip, FieldRange::Above(0));
  // Compares two fields with each other, which the ranges of single fields cannot do.
  d.Check("farClip", [](const Camera& c) {
    return c.farClip > c.nearClip
               ? std::string()
               : "should be beyond nearClip (" + std::to_string(c.nearClip) + "), is " + std::to_string(c.farClip);
  });
  d.Field("depth", &Camera::depth);
  d.Field("clearColor", &Camera::clearColor);
  d.Field("ignoreDrawDistance", &Camera::ignoreDrawDistance);
  d.Field("aspect", &Camera::aspect, FieldRange::AtLeast(0));
  d.Operation("SetFieldOfView", &Camera::SetFieldOfView);
}
REGISTER_COMPONENT(Camera);

float Camera::Aspect() const {
  if (aspect > 0.0f) {
    return aspect;
  }
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void Camera::SetAspect(float widthOverHeight) {
  // A ratio of 0 or less has the same effect as ResetAspect.
  aspect = widthOverHeight > 0.0f ? widthOverHeight : 0.0f;
}

void Camera::ResetAspect() {
  aspect = 0.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  // The camera looks along +z with x right; the projection below looks along -z, so z
  // turns round. (The world's axes are left-handed: the window flips its face winding.)
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // The flip comes after the change into object space: a point 5 ahead has z 5 there and -5 in
  // view space.
  return flip * Owner().transform.WorldToLocal();
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  // Depth is taken from object space, before the flip, which makes it positive in front of the
  // camera.
  const glm::vec3 local = Owner().transform.InverseTransformPoint(world);
  const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  // A point in the camera's own plane has w 0; the tiny divisor avoids a division by zero.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  // Maps -1..1 to pixels: on a screen 800 wide, 0.5 gives (0.5 + 1) * 0.5 * 800 = 600.
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
          (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 ndc(screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f,
                      screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f);
  // Half the picture's height at distance 1: a field of view of 90 degrees gives 1.
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec3 local(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, 1.0f);
  const Transform& t = Owner().transform;
  const glm::vec3 direction = glm::normalize(t.TransformDirection(local));
  // The unnormalized vector has z 1, so multiplying it by nearClip lands on the near plane; the
  // unit direction would fall short of it away from the centre.
  return Ray{t.Position() + t.TransformDirection(local * nearClip), direction};
}

Camera* Camera::Main() {
  for (Camera* camera : RenderWorld::Current().Cameras()) {
    if (!camera->IsDestroyed() && camera->IsActiveAndEnabled() && camera->Owner().CompareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

Camera* Camera::Drawing() {
  Camera* top = nullptr;
  for (Camera* camera : RenderWorld::Current().Cameras()) {
    if (!camera->IsDestroyed() && camera->IsActiveAndEnabled() && (top == nullptr || camera->depth >= top->depth)) {
      top = camera;
    }
  }
  return top;
}

} // namespace engine
