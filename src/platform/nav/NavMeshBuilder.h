#pragma once

#include "platform/nav/NavMeshSettings.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <span>

class dtNavMesh;

namespace nav {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

// Works out where a walker fits on a soup of triangles and turns it into a tiled
// polygon mesh for path finding. The ground is cut into square tiles of
// `tileSize` cells; each tile is voxelised on its own, so a large level costs no more
// memory at a time than one tile per thread does, and its tiles are made on a few
// threads at once.
class NavMeshBuilder {
public:
  // `workers`: how many threads make the tiles (0: a few for a large level, one for a
  // small one); the mesh is the same however many.
  explicit NavMeshBuilder(const NavMeshSettings& settings, std::size_t workers = 0);

  // `triangles` holds three indices into `vertices` a triangle; either winding. A
  // triangle is walkable when it is no steeper than maxSlope. Raises
  // std::invalid_argument for bad settings, indices or coordinates and
  // std::runtime_error when a step of the build fails.
  DetourMeshPtr Build(std::span<const glm::vec3> vertices, std::span<const int> triangles) const;

private:
  NavMeshSettings settings;
  std::size_t workers;
};

} // namespace nav
