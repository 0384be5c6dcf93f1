#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

#include <glm/glm.hpp>

namespace engine {

// A perspective view from its object, looking along the object's forward axis (+z),
// with y up. Enabled cameras draw one over the other in order of `depth`, highest
// last, so the camera of highest depth is the one the player sees.
class Camera : public Component {
public:
  static void Describe(TypeDescription<Camera>& d);

  float fieldOfView = 60.0f; // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  // The graphics quality's draw distance leaves this camera's far plane alone: an
  // overview that looks at its whole scene from hundreds of metres away (the base map)
  // would otherwise show nothing but haze at the cheaper qualities.
  bool ignoreDrawDistance = false;

  // Width over height of the picture: the screen's unless set.
  float Aspect() const;
  void SetAspect(float widthOverHeight);
  void ResetAspect();

  void SetFieldOfView(float degrees) { fieldOfView = degrees; }

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // Screen pixels from the bottom-left corner, and the distance in front of the camera
  // in z (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The ray from the camera through a screen point (pixels from the bottom-left):
  // origin on the near plane, direction of unit length.
  struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
  };
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // The enabled camera on an active object tagged "MainCamera" (the first in hierarchy
  // order), or nullptr.
  static Camera* Main();
  // The camera whose picture the player sees: the enabled camera of highest depth (of
  // equal depths the last in hierarchy order, drawn last), or nullptr.
  static Camera* Drawing();

private:
  float aspect = 0.0f; // 0: follow the screen
};

} // namespace engine
