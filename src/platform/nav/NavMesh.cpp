/*
 * Answers questions about a finished Detour mesh: the nearest ground, planned walks and straight
 * casts along the surface. Points are first snapped by Nearest to a Place, a polygon with a
 * position, and path planning and casts set out from such a Place. One dtNavMeshQuery serves every
 * question, and a path search writes to its node pool even though Plan is const, so two threads
 * must not plan on one NavMesh at the same time.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cfloat>
#include <stdexcept>
#include <vector>

namespace nav {
namespace {

// Room for the longest walks of a level: search nodes, polygons along a path and
// corners of the straightened path.
constexpr int kSearchNodes = 8192;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 1024;

const float* F(const glm::vec3& v) {
  return &v.x;
}

} // namespace

std::shared_ptr<NavMesh> NavMesh::Build(std::span<const glm::vec3> vertices, std::span<const int> triangles,
                                        const NavMeshSettings& settings) {
  return std::make_shared<NavMesh>(NavMeshBuilder(settings).Build(vertices, triangles), settings);
}

NavMesh::NavMesh(DetourMeshPtr built, const NavMeshSettings& settings)
    : mesh(std::move(built)), query(dtAllocNavMeshQuery(), &dtFreeNavMeshQuery), settings(settings) {
  if (!mesh || !query || dtStatusFailed(query->init(mesh.get(), kSearchNodes))) {
    throw std::runtime_error("navigation mesh: could not set up path finding");
  }
  // The const reference selects Detour's public getTile; the non-const overload is private.
  // getMaxTiles counts slots, so slots without a header are skipped as empty.
  const dtNavMesh& m = *mesh;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* tile = m.getTile(i);
    if (tile != nullptr && tile->header != nullptr) {
      ++tileCount;
      polygonCount += tile->header->polyCount;
    }
  }
}

glm::vec3 NavMesh::StandExtents() const {
  // These are half extents, so a radius of 0.8 searches 1.6 to each side, and a radius of 0.5 or
  // less searches 1.
  const float across = std::max(2.0f * settings.agentRadius, 1.0f);
  return {across, std::max(settings.agentHeight, 1.0f), across};
}

NavMesh::Place NavMesh::Nearest(const glm::vec3& point, const glm::vec3& halfExtents) const {
  Place place;
  float nearest[3] = {point.x, point.y, point.z};
  // Detour reports success even when the box holds no polygon, so the polygon must be checked as
  // well as the status.
  if (dtStatusSucceed(query->findNearestPoly(F(point), F(halfExtents), &filter, &place.polygon, nearest)) &&
      place.polygon != 0) {
    place.position = glm::vec3(nearest[0], nearest[1], nearest[2]);
  } else {
    place.polygon = 0;
  }
  return place;
}

NavMeshHit NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
  NavMeshHit hit;
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) {
    return hit;
  }
  // The search box reaches further at its corners than maxDistance. With a distance of 2, a point
  // offset by (2, 0, 2) may be found, but it is 2.83 away and the check below refuses it.
  const Place place = Nearest(point, glm::vec3(maxDistance));
  if (place) {
    const float distance = glm::distance(point, place.position);
    if (distance <= maxDistance) {
      hit.hit = true;
      hit.position = place.position;
      hit.distance = distance;
      hit.normal = glm::vec3(0, 1, 0);
    }
  }
  return hit;
}

NavMesh::Route NavMesh::Plan(const Place& start, const Place& goal) const {
  Route route;
  if (!start || !goal) {
    return route;
  }
  std::vector<dtPolyRef> polygons(kMaxPathPolygons);
  int count = 0;
  const dtStatus status = query->findPath(start.polygon, goal.polygon, F(start.position), F(goal.position), &filter,
                                          polygons.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) {
    return route;
  }
  route.end = goal;
  route.status = NavMeshPathStatus::Complete;
  // A search that runs out of nodes or of room in the array also ends in another polygon, so such
  // a walk counts as partial too.
  if (polygons[count - 1] != goal.polygon) {
    // The goal lies on ground the start does not reach: walk to the nearest point.
    route.status = NavMeshPathStatus::Partial;
    route.end.polygon = polygons[count - 1];
    float closest[3];
    bool over = false;
    if (dtStatusSucceed(query->closestPointOnPoly(route.end.polygon, F(goal.position), closest, &over))) {
      route.end.position = glm::vec3(closest[0], closest[1], closest[2]);
    }
  }
  std::vector<float> corners(kMaxCorners * 3);
  int cornerCount = 0;
  if (dtStatusFailed(query->findStraightPath(F(start.position), F(route.end.position), polygons.data(), count,
                                             corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners))) {
    cornerCount = 0;
  }
  route.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) {
    route.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  }
  if (route.corners.empty() || route.corners.back() != route.end.position) {
    route.corners.push_back(route.end.position); // more corners than room: head straight for the end
  }
  // Adds up straight pieces between corners: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11. Bumps in
  // the ground between two corners are not counted.
  for (std::size_t i = 1; i < route.corners.size(); ++i) {
    route.length += glm::distance(route.corners[i - 1], route.corners[i]);
  }
  return route;
}

NavMeshPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
  NavMeshPath path;
  const Place start = Nearest(from, StandExtents());
  const Place goal = Nearest(to, GoalExtents());
  Route route = Plan(start, goal);
  path.status = route.status;
  if (route.status != NavMeshPathStatus::Invalid) {
    path.corners = std::move(route.corners);
  }
  return path;
}

NavMeshHit NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  NavMeshHit hit;
  const Place start = Nearest(from, StandExtents());
  if (!start) {
    hit.hit = true;
    hit.position = from;
    return hit;
  }
  float t = 0.0f;
  float normal[3] = {0, 0, 0};
  std::vector<dtPolyRef> visited(kMaxPathPolygons);
  int visitedCount = 0;
  if (dtStatusFailed(query->raycast(start.polygon, F(start.position), F(to), &filter, &t, normal, visited.data(),
                                    &visitedCount, kMaxPathPolygons))) {
    hit.hit = true;
    hit.position = start.position;
    return hit;
  }
  // Detour leaves t at FLT_MAX when the walk reaches its end, so only values up to 1 mean an edge.
  // From x = 0 to x = 10, a t of 0.4 stops at x = 4.
  hit.hit = t <= 1.0f;
  const float along = hit.hit ? t : 1.0f;
  hit.position = start.position + (to - start.position) * along;
  // Detour casts in the ground plane only, so the interpolated height may float above or sink
  // below the surface; the last polygon crossed supplies the real one.
  if (visitedCount > 0) {
    float height = hit.position.y;
    if (dtStatusSucceed(query->getPolyHeight(visited[visitedCount - 1], F(hit.position), &height))) {
      hit.position.y = height;
    }
  }
  hit.normal = hit.hit ? glm::vec3(normal[0], normal[1], normal[2]) : glm::vec3(0.0f);
  // Measured from the snapped start, not from the point the caller gave.
  hit.distance = glm::distance(start.position, hit.position);
  return hit;
}

} // namespace nav
