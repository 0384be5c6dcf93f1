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
  built = true;
  try {
    const physics::StaticGeometry geometry = physics::CollectStaticGeometry(Owner());
    NavMeshCache& cache = GetEngine().Service<NavSystem>().MeshCache();
    const std::size_t builds = cache.Builds();
    const std::size_t loads = cache.Loads();
    auto result = cache.GetOrBuild(geometry.vertices, geometry.triangles, Settings(), CacheFolder());
    Adopt(std::move(result), cache.Builds() == builds, cache.Loads() != loads);
  } catch (...) {
    engine::ReportFailure(this, "BuildNavMesh", std::current_exception());
    Adopt(nullptr, false, false);
  }
}

void NavMeshSurface::BuildFromTriangles(std::span<const glm::vec3> vertices, std::span<const int> triangles) {
  built = true;
  try {
    NavMeshCache& cache = GetEngine().Service<NavSystem>().MeshCache();
    const std::size_t builds = cache.Builds();
    const std::size_t loads = cache.Loads();
    auto result = cache.GetOrBuild(vertices, triangles, Settings(), CacheFolder());
    Adopt(std::move(result), cache.Builds() == builds, cache.Loads() != loads);
  } catch (...) {
    engine::ReportFailure(this, "BuildNavMesh", std::current_exception());
    Adopt(nullptr, false, false);
  }
}

std::filesystem::path NavMeshSurface::CacheFolder() const {
  const std::filesystem::path& cache = GetEngine().Options().cacheDir;
  return cache.empty() ? cache : cache / "navmesh";
}

void NavMeshSurface::Adopt(std::shared_ptr<NavMesh> result, bool reused, bool loaded) {
  mesh = std::move(result);
  if (mesh) {
    const char* how = loaded ? ", loaded from the cache" : reused ? ", reused" : "";
    engine::Log::Info("navigation mesh of " + Owner().Path() + ": " + std::to_string(mesh->TileCount()) + " tiles, " +
                      std::to_string(mesh->PolygonCount()) + " polygons" + how);
  }
  if (registered) {
    GetEngine().Service<NavSystem>().SurfaceRebuilt(*this);
  }
}

void NavMeshSurface::EnsureBuilt() {
  if (!built) {
    BuildNavMesh();
  }
}

NavMesh* NavMeshSurface::Mesh() {
  EnsureBuilt();
  return mesh.get();
}

void NavMeshSurface::OnEnable() {
  registered = true;
  GetEngine().Service<NavSystem>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
  if (registered) {
    registered = false;
    GetEngine().Service<NavSystem>().RemoveSurface(*this);
  }
}

void NavMeshSurface::OnDestroy() {
  OnDisable();
}

} // namespace nav
