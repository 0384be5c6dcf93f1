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

class NavMeshCache;

// Where a surface's mesh came from.
enum class MeshSource {
  None,    // not built, or the build failed
  Built,   // built from the ground's triangles
  Reused,  // the same ground's mesh, kept in memory
  Cache,   // loaded from the data directory's cache, built on an earlier start
  Shipped, // loaded from the meshes baked with the content (content/navmeshes)
};

// The walkable ground of a level, on the level's root object. Its mesh is built
// from every solid, unmoving collider under the object (terrains included) once the
// level is in place: at the first navigation step after the object is enabled, or
// earlier when an agent asks for it. The same ground built again (the level
// reloaded) takes the mesh from the shared cache. A mesh baked with the content for the
// same ground and settings (content/navmeshes, written by tools/bake_navmeshes.sh) is
// loaded rather than built; else, with a cache folder (the engine's cacheDir), a later
// run loads the mesh kept there.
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
  MeshSource Source() const { return source; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  // The cache's counts before a build, to tell where its mesh came from after.
  struct Counts {
    std::size_t builds, loads, shipped;
    static Counts Of(const NavMeshCache& cache);
    MeshSource Compare(const NavMeshCache& after) const;
  };
  void Adopt(std::shared_ptr<NavMesh> built, MeshSource from);
  // Where built meshes are kept between runs (empty: nowhere).
  std::filesystem::path CacheFolder() const;
  // Where the meshes baked with the content are.
  std::filesystem::path ShippedFolder() const;

  std::shared_ptr<NavMesh> mesh;
  MeshSource source = MeshSource::None;
  bool built = false;
  bool registered = false;
};

} // namespace nav
