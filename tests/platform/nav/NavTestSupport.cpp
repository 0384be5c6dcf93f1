/*
 * Supplies the geometry and the scene helpers that the navigation tests share. Soup appends shapes
 * to one vertex list and one index list and returns itself, so calls can be chained; NavWorld puts
 * surfaces, agents and whole scenes into a test engine.
 */
#include "NavTestSupport.h"

#include "platform/engine/World.h"

namespace navtest {

Soup& Soup::Box(const glm::vec3& lo, const glm::vec3& hi) {
  // Indices of the new shape start after the vertices already present, which lets several shapes
  // share the lists.
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 1 for x, 2 for y, 4 for z. Corner 5 is therefore (hi.x,
    // lo.y, hi.z).
    vertices.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  }
  // Two triangles a face, counter-clockwise from outside.
  const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
  return *this;
}

Soup& Soup::Floor(float half, float y) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}});
  // This order makes the triangles face up.
  triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  return *this;
}

Soup& Soup::Ramp(float x0, float y0, float x1, float y1, float halfWidth) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(),
                  {{x0, y0, -halfWidth}, {x1, y1, -halfWidth}, {x1, y1, halfWidth}, {x0, y0, halfWidth}});
  triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  return *this;
}

Soup WallLevel() {
  Soup soup;
  soup.Floor(10.0f);
  soup.Box({-kWallHalfThickness, 0.0f, -kWallHalfLength}, {kWallHalfThickness, 3.0f, kWallHalfLength});
  soup.Box({3.0f, 0.0f, 3.0f}, {9.0f, 3.0f, 9.0f});
  return soup;
}

bool NavWorld::LoadScene(const std::string& json) {
  // The scene is the single entry in the list, hence index 0 in the load below.
  SetScenes({{"Level", json}});
  return engine->scenes.LoadNow(0);
}

nav::NavMeshSurface& NavWorld::MakeSurface(const Soup& soup, const std::string& name) {
  engine::GameObject& level = engine::CreateObject(name);
  auto& surface = level.AddComponent<nav::NavMeshSurface>();
  surface.BuildFromTriangles(soup.vertices, soup.triangles);
  return surface;
}

nav::NavMeshAgent& NavWorld::MakeAgent(const std::string& name, const glm::vec3& position, engine::GameObject* parent) {
  engine::GameObject& object = engine::CreateObject(name, parent);
  // Placed before the agent is added, so the component starts out at its position.
  object.transform.SetPosition(position);
  return object.AddComponent<nav::NavMeshAgent>();
}

float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  // Ignores height, so points on a slope or a block compare by their place on the ground.
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace navtest
