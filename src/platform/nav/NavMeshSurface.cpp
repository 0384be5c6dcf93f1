/*
 * Gives a game object a navigation mesh made from static geometry or from triangles handed in.
 * Both build methods go through the cache shared in NavSystem and end in Adopt, which stores the
 * mesh, logs it and tells NavSystem when the surface is registered. Mesh() builds on first use.
 * Where a mesh came from is worked out by comparing the cache's counters before and after the
 * call.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ErrorBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeDescription.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/StaticGeometry.h"

#include <exception>
#include <string>

namespace nav {

void NavMeshSurface::Describe(engine::TypeDescription<NavMeshSurface>& d) {
  d.Field("agentRadius", &NavMeshSurface::agentRadius, engine::FieldRange::Above(0));
  d.Field("agentHeight", &NavMeshSurface::agentHeight, engine::FieldRange::Above(0));
  d.Field("maxClimb", &NavMeshSurface::maxClimb, engine::FieldRange::AtLeast(0));
  d.Field("maxSlope", &NavMeshSurface::maxSlope, engine::FieldRange::Between(0, 90));
  d.Field("cellSize", &NavMeshSurface::cellSize, engine::FieldRange::AtLeast(0));
  d.Field("tileSize", &NavMeshSurface::tileSize, engine::FieldRange::Between(8, 1024));
  d.Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}
REGISTER_COMPONENT(NavMeshSurface);

// cellHeight is not set, so it keeps its default of 0 and is taken as half the cell size.
NavMeshSettings NavMeshSurface::Settings() const {
  NavMeshSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.tileSize = tileSize;
  return s;
}

void NavMeshSurface::BuildNavMesh() {
  // Set before the attempt, so a failed build is not repeated at each call of Mesh(). Calling
  // BuildNavMesh again does try anew.
  built = true;
  try {
    const physics::StaticGeometry geometry = physics::CollectStaticGeometry(Owner());
    NavMeshCache& cache = GetEngine().Service<NavSystem>().MeshCache();
    // Has to be taken before GetOrBuild, or there would be no difference to read.
    const Counts before = Counts::Of(cache);
    auto result = cache.GetOrBuild(geometry.vertices, geometry.triangles, Settings(), CacheFolder(), ShippedFolder());
    Adopt(std::move(result), before.Compare(cache));
  } catch (...) {
    engine::ReportFailure(this, "BuildNavMesh", std::current_exception());
    // A failure drops the earlier mesh as well, so no outdated ground stays in use.
    Adopt(nullptr, MeshSource::None);
  }
}

// Takes the same way as BuildNavMesh but with the caller's triangles. As it sets `built`, a later
// Mesh() does not replace the result with the collected geometry.
void NavMeshSurface::BuildFromTriangles(std::span<const glm::vec3> vertices, std::span<const int> triangles) {
  built = true;
  try {
    NavMeshCache& cache = GetEngine().Service<NavSystem>().MeshCache();
    const Counts before = Counts::Of(cache);
    auto result = cache.GetOrBuild(vertices, triangles, Settings(), CacheFolder(), ShippedFolder());
    Adopt(std::move(result), before.Compare(cache));
  } catch (...) {
    engine::ReportFailure(this, "BuildNavMesh", std::current_exception());
    Adopt(nullptr, MeshSource::None);
  }
}

// An empty folder stays empty, which the cache takes as "no folder". Appending to it would give
// the relative path "navmesh" instead.
std::filesystem::path NavMeshSurface::CacheFolder() const {
  const std::filesystem::path& cache = GetEngine().Options().cacheDir;
  return cache.empty() ? cache : cache / "navmesh";
}

// Empty for the same reason as in CacheFolder when there is no content root.
std::filesystem::path NavMeshSurface::ShippedFolder() const {
  const std::filesystem::path& content = GetEngine().Options().contentRoot;
  return content.empty() ? content : content / "navmeshes";
}

NavMeshSurface::Counts NavMeshSurface::Counts::Of(const NavMeshCache& cache) {
  return Counts{cache.Builds(), cache.Loads(), cache.ShippedLoads()};
}

// The shipped count is tested first because a shipped load raises Loads() too. With loads going
// from 3 to 4, a shipped count going from 1 to 2 means Shipped, an unchanged one Cache. If no
// counter moved, the mesh came from memory.
MeshSource NavMeshSurface::Counts::Compare(const NavMeshCache& after) const {
  if (after.ShippedLoads() != shipped) {
    return MeshSource::Shipped;
  }
  if (after.Loads() != loads) {
    return MeshSource::Cache;
  }
  return after.Builds() != builds ? MeshSource::Built : MeshSource::Reused;
}

// Takes nullptr for a failed build; the source is then None whatever `from` says.
void NavMeshSurface::Adopt(std::shared_ptr<NavMesh> result, MeshSource from) {
  mesh = std::move(result);
  source = mesh ? from : MeshSource::None;
  if (mesh) {
    const char* how = from == MeshSource::Shipped  ? ", loaded from the content"
                      : from == MeshSource::Cache  ? ", loaded from the cache"
                      : from == MeshSource::Reused ? ", reused"
                                                   : "";
    engine::Log::Info("navigation mesh of " + Owner().Path() + ": " + std::to_string(mesh->TileCount()) + " tiles, " +
                      std::to_string(mesh->PolygonCount()) + " polygons" + how);
  }
  // Told after `mesh` and `source` are set, and for a lost mesh too.
  if (registered) {
    GetEngine().Service<NavSystem>().SurfaceRebuilt(*this);
  }
}

void NavMeshSurface::EnsureBuilt() {
  if (!built) {
    BuildNavMesh();
  }
}

// Still nullptr when the build failed. The surface keeps its share of the mesh, so the pointer may
// go stale once another build is adopted.
NavMesh* NavMeshSurface::Mesh() {
  EnsureBuilt();
  return mesh.get();
}

void NavMeshSurface::OnEnable() {
  registered = true;
  GetEngine().Service<NavSystem>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
  // The flag makes a second call harmless, as when OnDestroy follows an ordinary disable.
  if (registered) {
    registered = false;
    GetEngine().Service<NavSystem>().RemoveSurface(*this);
  }
}

void NavMeshSurface::OnDestroy() {
  OnDisable();
}

} // namespace nav
