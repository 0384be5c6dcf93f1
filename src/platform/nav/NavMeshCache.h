#pragma once

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace nav {

// Built meshes kept in memory (each engine's navigation keeps one), so that a level whose ground is built again with
// the same triangles and settings (a scene reloaded, a checkpoint restart) takes the mesh it had instead of building it
// anew. Entries are found by a hash of the content and confirmed by comparing it; the least recently used go first once
// more than `capacity` levels are kept. A mesh not in memory is looked for on disk: first among the meshes baked with
// the content (`shipped`, read and never written), then in `folder` (the data directory's cache); a mesh built is kept
// in `folder` for the next start, and the meshes kept there longest unused go once there are more than
// kKeptFiles (see NavMeshFile::RemoveStale).
class NavMeshCache {
public:
  explicit NavMeshCache(std::size_t capacity = 8) : capacity(capacity) {}

  std::shared_ptr<NavMesh> GetOrBuild(std::span<const glm::vec3> vertices, std::span<const int> triangles,
                                      const NavMeshSettings& settings, const std::filesystem::path& folder = {},
                                      const std::filesystem::path& shipped = {});

  // Files kept in the cache folder: more than the game's levels, so that playing every base keeps every mesh.
  static constexpr std::size_t kKeptFiles = 16;

  static std::uint64_t Hash(std::span<const glm::vec3> vertices, std::span<const int> triangles,
                            const NavMeshSettings& settings, std::uint64_t seed = kHashSeed);
  static constexpr std::uint64_t kHashSeed = 1469598103934665603ull;

  std::size_t Builds() const { return builds; }
  std::size_t Loads() const { return loads; } // from either folder
  std::size_t ShippedLoads() const { return shippedLoads; }
  std::size_t Reuses() const { return reuses; }
  std::size_t Size() const { return entries.size(); }
  void Clear() { entries.clear(); }

private:
  struct Entry {
    std::uint64_t hash = 0;
    NavMeshSettings settings;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::shared_ptr<NavMesh> mesh;
    std::uint64_t lastUse = 0;
  };

  std::size_t capacity;
  std::vector<Entry> entries;
  std::uint64_t uses = 0;
  std::size_t builds = 0;
  std::size_t loads = 0;
  std::size_t shippedLoads = 0;
  std::size_t reuses = 0;
};

} // namespace nav
