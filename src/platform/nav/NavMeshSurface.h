#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <span>

namespace nav {

// The walkable ground of a level, on the level's root object. Its mesh is built
// from every solid, unmoving collider under the object (terrains included) once the
// level is in place: at the first navigation step after the object is enabled, or
// earlier when an agent asks for it. The same ground built again (the level
// reloaded) takes the mesh from the shared cache; with a cache folder (the engine's
// cacheDir) a later run loads the mesh kept there for the same ground and settings.
class NavMeshSurface : public engine::Component {
public:
  static void Describe(engine::TypeDescription<NavMeshSurface>& d);

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.0f; // 0: half the agent's radius
  int tileSize = 64;

  NavMeshSettings Settings() const;

  // Collects the solid geometry under the object again and builds its mesh (scene
  // data may call it after moving things). A build that fails leaves the surface
  // without walkable ground and says why in the debug log.
  void BuildNavMesh();
  // Builds from the given world triangles instead (tools and tests).
  void BuildFromTriangles(std::span<const glm::vec3> vertices, std::span<const int> triangles);

  // Builds if it has not yet.
  void EnsureBuilt();
  bool IsBuilt() const { return built; }
  // The built mesh, built first if need be; nullptr when the build failed.
  NavMesh* Mesh();
  const std::shared_ptr<NavMesh>& SharedMesh() const { return mesh; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  // `reused`: taken from memory or disk rather than built; `loaded`: from disk.
  void Adopt(std::shared_ptr<NavMesh> built, bool reused, bool loaded);
  // Where built meshes are kept between runs (empty: nowhere).
  std::filesystem::path CacheFolder() const;

  std::shared_ptr<NavMesh> mesh;
  bool built = false;
  bool registered = false;
};

} // namespace nav
