#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/TestEngine.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace navtest {

// World triangles written by hand: floors, walls and blocks as boxes.
struct Soup {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;

  // A solid box between two corners.
  Soup& Box(const glm::vec3& lo, const glm::vec3& hi);
  // A flat square floor of `half` metres either way of the centre, at height y.
  Soup& Floor(float half, float y = 0.0f);
  // A ramp up along +x from (x0, y0) to (x1, y1), `halfWidth` either side of z = 0.
  Soup& Ramp(float x0, float y0, float x1, float y1, float halfWidth);
};

// The test level: a 20 x 20 m floor, a wall 0.5 m thick and 3 m high across x = 0
// from z = -4 to z = 4, and a 3 m high block (6 x 6 m) standing at x = 6, z = 6
// whose top nobody can climb to.
Soup WallLevel();
constexpr float kWallHalfThickness = 0.25f;
constexpr float kWallHalfLength = 4.0f;

// An engine at 60 frames a second with a level that has a surface.
class NavWorld : public testsupport::TestEngine {
public:
  // The level root with a surface built from `soup`.
  nav::NavMeshSurface& MakeSurface(const Soup& soup, const std::string& name = "Level");
  // An agent on a new object under `parent` (a root when null).
  nav::NavMeshAgent& MakeAgent(const std::string& name, const glm::vec3& position,
                               engine::GameObject* parent = nullptr);

  // Writes scene data to the content folder and makes it the active scene (build
  // index 0); loading it again reloads it.
  bool LoadScene(const std::string& json);
};

float Horizontal(const glm::vec3& a, const glm::vec3& b);

} // namespace navtest
