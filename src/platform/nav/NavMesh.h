#pragma once

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>
#include <memory>
#include <span>

namespace nav {

// The walkable surface of a level, built once from its solid triangles, and the
// questions asked of it: the nearest point of the ground, a path between two points,
// a straight walk along the ground. Built meshes do not change; agents share them.
class NavMesh {
public:
  // Raises what NavMeshBuilder::Build raises.
  static std::shared_ptr<NavMesh> Build(std::span<const glm::vec3> vertices, std::span<const int> triangles,
                                        const NavMeshSettings& settings);

  NavMesh(DetourMeshPtr mesh, const NavMeshSettings& settings);
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshSettings& Settings() const { return settings; }
  bool IsEmpty() const { return polygonCount == 0; }
  int TileCount() const { return tileCount; }
  int PolygonCount() const { return polygonCount; }

  // The nearest point of the mesh within maxDistance of `point`.
  NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance) const;
  // The shortest walk from `from` (which should stand on the mesh) to `to` (moved to
  // the nearest point of the mesh within GoalExtents()).
  NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;
  // Walks straight from `from` toward `to` along the ground; hit when the edge of the
  // walkable ground stops it first.
  NavMeshHit Raycast(const glm::vec3& from, const glm::vec3& to) const;

  // A point of the mesh with the polygon it lies in.
  struct Place {
    dtPolyRef polygon = 0;
    glm::vec3 position{0.0f};
    explicit operator bool() const { return polygon != 0; }
  };
  // How far from a standing point (half extents across, up and down) a walker still
  // counts as on the mesh, and how far a goal is looked for.
  glm::vec3 StandExtents() const;
  static glm::vec3 GoalExtents() { return {5.0f, 10.0f, 5.0f}; }
  Place Nearest(const glm::vec3& point, const glm::vec3& halfExtents) const;

  // The planned walk between two places: how far it gets, where it ends (the goal,
  // or the reachable point nearest to it) and its length.
  struct Route {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    Place end;
    float length = 0.0f;
    std::vector<glm::vec3> corners;
  };
  Route Plan(const Place& start, const Place& goal) const;

  dtNavMesh& Detour() const { return *mesh; }
  const dtQueryFilter& Filter() const { return filter; }

private:
  DetourMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
  dtQueryFilter filter;
  NavMeshSettings settings;
  int tileCount = 0;
  int polygonCount = 0;
};

} // namespace nav
