#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace physics {

// The solid, unmoving shapes under an object as triangles in world space: every
// static collider (no body, or a kinematic one) that is not a trigger, terrains
// included. Navigation builds its walkable surface from it.
struct StaticGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles; // three vertex indices a triangle, counter-clockwise seen from outside
};

StaticGeometry CollectStaticGeometry(const engine::GameObject& root);

} // namespace physics
