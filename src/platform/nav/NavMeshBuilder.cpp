/*
 * Turns a list of triangles into a tiled Detour mesh by way of Recast voxels. Build checks the
 * input, converts the agent's sizes to cells, sorts the triangles by the tiles they touch, makes
 * the tiles on several threads and then adds them to the mesh on the calling thread. The threads
 * share only input they do not change, and each job writes its own slot for a result or an
 * exception. Packed tile data belongs to Build until addTile succeeds, so each way out has to free
 * what the mesh has not taken.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace nav {

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are read as packed floats");

// Every polygon of the mesh is plain walkable ground.
constexpr unsigned short kWalkFlag = 1;
// Detour stores at most six vertices in a polygon, and dtCreateNavMeshData refuses tiles made with
// more.
constexpr int kVertsPerPoly = 6;

// Recast objects come from its own allocator, so each kind has to go back through the matching
// rcFree function; these deleters do so when a step throws, too.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Has no destructor, and copies share one data pointer, so exactly one holder may free it. Null
// data stands for a tile without walkable ground.
struct TileData {
  int x = 0;
  int y = 0;
  unsigned char* data = nullptr; // from dtAlloc; the mesh frees it once added
  int size = 0;
  int polygons = 0;
};

[[noreturn]] void Fail(const std::string& step, int tx, int ty) {
  throw std::runtime_error("navigation mesh: " + step + " failed at tile " + std::to_string(tx) + "," +
                           std::to_string(ty));
}

// Rounds up: 5 gives 8, 8 stays 8 and 0 gives 1. The value must not exceed 2^31, the largest power
// of two an unsigned int holds.
unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) {
    p <<= 1;
  }
  return p;
}

// Counts the bits needed to number that many things: 8 gives 3, and 1 gives 0.
unsigned int Log2(unsigned int pow2) {
  unsigned int bits = 0;
  while ((1u << bits) < pow2) {
    ++bits;
  }
  return bits;
}

// Walkable when the face is flat enough, whichever side it faces: collider faces
// come without a reliable winding.
void MarkWalkable(const float* verts, std::span<const int> triangles, float maxSlope,
                  std::vector<unsigned char>& areas) {
  // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks for
  // at least 0.707; a 30 degree face has 0.866 and passes.
  const float minUp = std::cos(glm::radians(maxSlope));
  const std::size_t count = triangles.size() / 3;
  areas.assign(count, RC_NULL_AREA);
  for (std::size_t t = 0; t < count; ++t) {
    const float* a = &verts[triangles[t * 3] * 3];
    const float* b = &verts[triangles[t * 3 + 1] * 3];
    const float* c = &verts[triangles[t * 3 + 2] * 3];
    const glm::vec3 n =
        glm::cross(glm::vec3(b[0] - a[0], b[1] - a[1], b[2] - a[2]), glm::vec3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
    const float length = glm::length(n);
    // The length test keeps triangles without area from causing a division by zero. Faces that
    // fail stay RC_NULL_AREA: they are still rasterised and block the way, but nobody walks on
    // them.
    if (length > 1e-12f && std::abs(n.y) / length >= minUp) {
      areas[t] = RC_WALKABLE_AREA;
    }
  }
}

// A few threads for a large level: the tiles are many and alike; one for a small one.
std::size_t WorkersFor(std::size_t tiles) {
  constexpr std::size_t kMostWorkers = 4;
  constexpr std::size_t kTilesPerWorker = 16;
  // hardware_concurrency may return 0 when the count is unknown, and clamp needs an upper bound of
  // at least 1.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // 40 tiles ask for two workers, 15 round down to zero and are raised to one, and 200 ask for
  // twelve but get four at most.
  return std::clamp<std::size_t>(tiles / kTilesPerWorker, 1, std::min(cores, kMostWorkers));
}

} // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshSettings& settings, std::size_t workers)
    : settings(settings), workers(workers) {
  settings.Validate();
}

// Throws invalid_argument for malformed input and runtime_error when a step fails. An empty
// triangle list is accepted and gives a mesh without tiles.
DetourMeshPtr NavMeshBuilder::Build(std::span<const glm::vec3> vertices, std::span<const int> triangles) const {
  if (triangles.size() % 3 != 0) {
    throw std::invalid_argument("navigation mesh: the triangle list should hold three indices a triangle");
  }
  // Done before anything else reads the vertices, because the code below and Recast index them
  // without checking.
  for (const int index : triangles) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      throw std::invalid_argument("navigation mesh: triangle index " + std::to_string(index) +
                                  " is outside the vertex list");
    }
  }
  // NaN or infinity would spoil the bounds, and converting the results to int cell and tile
  // numbers would be undefined.
  for (const glm::vec3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      throw std::invalid_argument("navigation mesh: a vertex is not a finite point");
    }
  }

  const float cs = settings.CellSize();
  const float ch = settings.CellHeight();
  const int tileCells = settings.tileSize;
  const float tileWorld = static_cast<float>(tileCells) * cs;
  // Each size is rounded to the stricter side. With cells 0.3 wide and 0.25 high, a height of 2
  // needs 8 cells, a climb of 0.4 allows 1 and a radius of 0.5 keeps 2 away from walls. Recast
  // accepts no walkable height below 3.
  const int walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / ch)));
  const int walkableClimb = static_cast<int>(std::floor(settings.maxClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
  // Each tile is built with a margin of its neighbours' ground, so that erosion and region finding
  // see past the seam; a radius of 2 cells gives a margin of 5.
  const int borderCells = walkableRadius + 3;

  const float* verts = reinterpret_cast<const float*>(vertices.data());
  const int vertexCount = static_cast<int>(vertices.size());
  const int triangleCount = static_cast<int>(triangles.size() / 3);

  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  // rcCalcBounds reads the first vertex unconditionally, so an empty list has to skip it.
  if (vertexCount > 0) {
    rcCalcBounds(verts, vertexCount, bmin, bmax);
  }
  int gridW = 0;
  int gridH = 0;
  rcCalcGridSize(bmin, bmax, cs, &gridW, &gridH);
  // Division rounding up: 130 cells in tiles of 64 need 3. The minimum of 1 keeps a level with no
  // width on this axis from losing its only tile.
  const int tilesX = triangleCount > 0 ? std::max(1, (gridW + tileCells - 1) / tileCells) : 0;
  const int tilesY = triangleCount > 0 ? std::max(1, (gridH + tileCells - 1) / tileCells) : 0;

  std::vector<unsigned char> areas;
  MarkWalkable(verts, triangles, settings.maxSlope, areas);

  // Which triangles touch which tile (with its border), so each tile rasterises only
  // its own neighbourhood.
  std::vector<std::vector<int>> tileTriangles(static_cast<std::size_t>(tilesX) * tilesY);
  const float border = static_cast<float>(borderCells) * cs;
  for (int t = 0; t < triangleCount; ++t) {
    float lo[2] = {INFINITY, INFINITY};
    float hi[2] = {-INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const float* v = &verts[triangles[t * 3 + k] * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    // The margin widens the range: with tiles 10 wide, a margin of 1 and an origin of 0, a
    // triangle from 10.5 to 12 also goes to tile 0, since 9.5 / 10 rounds down to 0. Clamping
    // catches margins that reach past the level's edge; it needs tilesX of at least 1, which holds
    // whenever there are triangles.
    const int x0 = std::clamp(static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tileWorld)), 0, tilesX - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tileWorld)), 0, tilesX - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tileWorld)), 0, tilesY - 1);
    const int y1 = std::clamp(static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tileWorld)), 0, tilesY - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        tileTriangles[static_cast<std::size_t>(y) * tilesX + x].push_back(t);
      }
    }
  }

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = settings.maxSlope;
  cfg.walkableHeight = walkableHeight;
  cfg.walkableClimb = walkableClimb;
  cfg.walkableRadius = walkableRadius;
  // Edge length is given in cells: 12 units with cells of 0.25 make 48.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  // Both limits count cells. Isolated regions under 64 cells are dropped, and regions under 400
  // are merged into a neighbour where possible; with cells of 0.25 that is 4 and 25 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = tileCells;
  cfg.borderSize = borderCells;
  // The field covers the margin on both sides: 64 cells with a margin of 5 make 74.
  cfg.width = tileCells + borderCells * 2;
  cfg.height = tileCells + borderCells * 2;
  cfg.detailSampleDist = std::max(0.9f, cs * 6.0f);
  cfg.detailSampleMaxError = ch;

  // One tile with its border, voxelised and packed (data nullptr: no walkable ground).
  // It reads only what is shared above and writes its own buffers, so tiles can be
  // made on several threads at once.
  auto BuildTile = [&](rcContext& context, rcConfig cfg, int tx, int ty, const std::vector<int>& mine,
                       std::vector<int>& localTriangles, std::vector<unsigned char>& localAreas) {
    // cfg is a copy, so these bounds stay private to the tile. With tiles 16 wide and a margin of
    // 1.25, tile 1 spans 14.75 to 33.25, which is 74 cells of 0.25. The vertical range is that of
    // the whole level, so heights are counted from the same base in neighbouring tiles.
    cfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = bmin[1];
    cfg.bmin[2] = bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = bmax[1];
    cfg.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    // Emptied rather than made anew, so a thread reuses their memory from tile to tile. Indices
    // still refer to the full vertex list, and areas follow the triangles in the same order.
    localTriangles.clear();
    localAreas.clear();
    for (const int t : mine) {
      localTriangles.insert(localTriangles.end(), &triangles[t * 3], &triangles[t * 3] + 3);
      localAreas.push_back(areas[t]);
    }

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
      Fail("making the height field", tx, ty);
    }
    if (!rcRasterizeTriangles(&context, verts, vertexCount, localTriangles.data(), localAreas.data(),
                              static_cast<int>(localAreas.size()), *solid, walkableClimb)) {
      Fail("rasterising", tx, ty);
    }
    // The order matters: this filter makes low steps walkable again, and run later it would undo
    // what the ledge filter removed. The other two take away spans beside a drop and spans without
    // head room.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact)) {
      Fail("compacting the height field", tx, ty);
    }
    // The compact copy is all that later steps read, so the large field is freed early while other
    // threads hold theirs.
    solid.reset();
    // Paths are planned for a point, so the walkable ground is shrunk by the agent's radius and
    // its body stays clear of walls.
    if (!rcErodeWalkableArea(&context, walkableRadius, *compact)) {
      Fail("keeping the agent's radius from walls", tx, ty);
    }
    // Regions are grown from the distance field, so it has to be built first.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
      Fail("finding regions", tx, ty);
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
      Fail("tracing contours", tx, ty);
    }
    if (contours->nconts == 0) {
      return TileData{};
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) {
      Fail("making polygons", tx, ty);
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
      Fail("adding height detail", tx, ty);
    }
    // dtCreateNavMeshData refuses a tile with no polygons, which would turn a merely empty tile
    // into a failure.
    if (polys->npolys == 0) {
      return TileData{};
    }
    // Detour's default filter passes only polygons with at least one flag set, so a polygon left
    // at 0 could be neither found nor crossed.
    for (int i = 0; i < polys->npolys; ++i) {
      polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the vertices, which are counted in cells and scaled
    // by cs and ch.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Recast has already taken the margin off these bounds, so they are the tile's own and not
    // those in cfg.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    TileData tile;
    tile.x = tx;
    tile.y = ty;
    tile.polygons = polys->npolys;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
      Fail("packing the tile", tx, ty);
    }
    return tile;
  };

  // The tiles that have triangles, in the order the mesh takes them in.
  std::vector<std::pair<int, int>> jobs;
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      if (!tileTriangles[static_cast<std::size_t>(ty) * tilesX + tx].empty()) {
        jobs.emplace_back(tx, ty);
      }
    }
  }
  // Sized before any thread starts: each job then writes its own element and the vectors never
  // move underneath them.
  std::vector<TileData> built(jobs.size());
  std::vector<std::exception_ptr> failures(jobs.size());

  // Each tile is voxelised on its own, so the tiles are shared out among a few
  // threads; each tile's result is the same whichever thread makes it, and they are
  // put together in order, so the mesh is the same as one thread would make.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    rcContext context(false);
    std::vector<int> localTriangles;
    std::vector<unsigned char> localAreas;
    // The counter hands out each index once. With 3 jobs and 2 threads, the indices 0, 1 and 2 are
    // worked on, and the threads stop on drawing 3 and 4.
    for (std::size_t j = next++; j < jobs.size(); j = next++) {
      try {
        const auto [tx, ty] = jobs[j];
        built[j] = BuildTile(context, cfg, tx, ty, tileTriangles[static_cast<std::size_t>(ty) * tilesX + tx],
                             localTriangles, localAreas);
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept here for
        // the calling thread.
        failures[j] = std::current_exception();
      }
    }
  };
  // A worker count of 0 means choose by the number of tiles. There are never more threads than
  // jobs.
  const std::size_t threads = std::min<std::size_t>(workers != 0 ? workers : WorkersFor(jobs.size()), jobs.size());
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    // Letting this error escape would destroy helpers that are still running, and destroying an
    // unjoined std::thread ends the program.
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break; // no more threads to be had: those there are do the rest
    }
  }
  work();
  // Results and failures may be read only after every helper has finished.
  for (std::thread& helper : helpers) {
    helper.join();
  }

  // The other jobs have finished by now, so each packed tile has to be freed before throwing.
  // Taking the first in tile order makes the error independent of thread timing.
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      for (TileData& tile : built) {
        dtFree(tile.data);
      }
      std::rethrow_exception(failure); // the first failure in tile order
    }
  }
  // Ownership of the packed data passes to this list; built keeps stale copies of the pointers and
  // is not used again.
  std::vector<TileData> tiles;
  for (TileData& tile : built) {
    if (tile.data != nullptr) {
      tiles.push_back(tile);
    }
  }

  try {
    // Polygon references share 22 bits between the tile and the polygon in it.
    int mostPolygons = 1;
    for (const TileData& tile : tiles) {
      mostPolygons = std::max(mostPolygons, tile.polygons);
    }
    // 300 tiles round up to 512 and 1000 polygons to 1024, which takes 9 + 10 = 19 bits and fits.
    // 2000 tiles of 5000 polygons would take 11 + 13 = 24 and are refused.
    const unsigned int maxTiles = NextPow2(static_cast<unsigned int>(std::max<std::size_t>(1, tiles.size())));
    const unsigned int maxPolys = NextPow2(static_cast<unsigned int>(mostPolygons));
    if (Log2(maxTiles) + Log2(maxPolys) > 22) {
      throw std::runtime_error("navigation mesh: " + std::to_string(tiles.size()) + " tiles of up to " +
                               std::to_string(mostPolygons) +
                               " polygons are more than one mesh can address; use larger cells or tiles");
    }

    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
      throw std::runtime_error("navigation mesh: out of memory");
    }
    dtNavMeshParams meshParams{};
    // The origin must be the corner the tiles were laid out from, so that tile x and y name the
    // same square in the mesh as they did while building.
    rcVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = tileWorld;
    meshParams.tileHeight = tileWorld;
    meshParams.maxTiles = static_cast<int>(maxTiles);
    meshParams.maxPolys = static_cast<int>(maxPolys);
    if (dtStatusFailed(mesh->init(&meshParams))) {
      throw std::runtime_error("navigation mesh: could not set up the tile grid");
    }
    // A tile leaves the list only after the mesh has accepted it. If addTile fails, the mesh has
    // not taken the data, and the entry still in the list lets the handler below free it.
    while (!tiles.empty()) {
      TileData tile = tiles.back();
      if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        Fail("adding the tile", tile.x, tile.y);
      }
      tiles.pop_back(); // the mesh owns its data now
    }
    return mesh;
  } catch (...) {
    // The mesh has been destroyed by this point and has freed the tiles it owned, so only the rest
    // are left.
    for (TileData& tile : tiles) {
      dtFree(tile.data); // those the mesh did not take
    }
    throw;
  }
}

} // namespace nav
