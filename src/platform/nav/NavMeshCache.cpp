/*
 * Finds or makes the mesh for a set of triangles and settings, trying the cheapest source first. A
 * request is hashed and compared with the entries in memory; on a miss the shipped folder is
 * tried, then the cache folder, and only then is the mesh built and saved. Whatever was found is
 * then entered in memory, with the oldest entry making room. A counter raised on each insert and
 * reuse orders the entries by age, and the other counters let a caller see which source answered.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/nav/NavMeshFile.h"

#include <algorithm>

namespace nav {
namespace {

// FNV-1a over the bytes of the content.
struct Fnv {
  std::uint64_t value;
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value = (value ^ bytes[i]) * 1099511628211ull;
    }
  }
  // Takes the bytes as they lie in memory, so T must have no padding. 0.0f and -0.0f hash apart
  // although they compare equal.
  template <class T> void Add(const T& v) { Add(&v, sizeof v); }
};

} // namespace

std::uint64_t NavMeshCache::Hash(std::span<const glm::vec3> vertices, std::span<const int> triangles,
                                 const NavMeshSettings& settings, std::uint64_t seed) {
  Fnv fnv{seed};
  fnv.Add(settings.agentRadius);
  fnv.Add(settings.agentHeight);
  fnv.Add(settings.maxClimb);
  fnv.Add(settings.maxSlope);
  fnv.Add(settings.cellSize);
  fnv.Add(settings.cellHeight);
  fnv.Add(settings.tileSize);
  // The counts go in ahead of the data, so where the vertices end and the triangles begin is part
  // of the hash.
  fnv.Add(vertices.size());
  fnv.Add(vertices.data(), vertices.size_bytes());
  fnv.Add(triangles.size());
  fnv.Add(triangles.data(), triangles.size_bytes());
  return fnv.value;
}

std::shared_ptr<NavMesh> NavMeshCache::GetOrBuild(std::span<const glm::vec3> vertices, std::span<const int> triangles,
                                                  const NavMeshSettings& settings, const std::filesystem::path& folder,
                                                  const std::filesystem::path& shipped) {
  const std::uint64_t hash = Hash(vertices, triangles, settings);
  for (Entry& entry : entries) {
    if (entry.hash == hash && entry.settings == settings && entry.vertices.size() == vertices.size() &&
        entry.triangles.size() == triangles.size() &&
        std::equal(entry.vertices.begin(), entry.vertices.end(), vertices.begin()) &&
        std::equal(entry.triangles.begin(), entry.triangles.end(), triangles.begin())) {
      // Callers with equal input share one mesh object, not copies of it.
      entry.lastUse = ++uses;
      ++reuses;
      return entry.mesh;
    }
  }
  std::shared_ptr<NavMesh> mesh;
  NavMeshFile::Key key;
  if (!folder.empty() || !shipped.empty()) {
    // A second hash from another start tells a file of other content under the same name.
    key =
        NavMeshFile::Key{hash, Hash(vertices, triangles, settings, hash), vertices.size(), triangles.size(), settings};
  }
  // A shipped load raises both counters, one from the cache folder only `loads`.
  if (!shipped.empty() && (mesh = NavMeshFile::Load(shipped, key))) {
    ++shippedLoads;
    ++loads;
  } else if (!folder.empty() && (mesh = NavMeshFile::Load(folder, key))) {
    NavMeshFile::MarkUsed(folder, key);
    ++loads;
  } else {
    mesh = NavMesh::Build(vertices, triangles, settings);
    ++builds;
    if (!folder.empty() && NavMeshFile::Save(folder, key, *mesh)) { // else the next start builds again, no worse
      NavMeshFile::RemoveStale(folder, NavMeshFile::PathFor(folder, key), kKeptFiles);
    }
  }
  // With no capacity nothing is kept, and the eviction below would have no entry to erase.
  if (capacity == 0) {
    return mesh;
  }
  if (entries.size() >= capacity) {
    entries.erase(std::min_element(entries.begin(), entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
  }
  entries.push_back(Entry{hash, settings, std::vector<glm::vec3>(vertices.begin(), vertices.end()),
                          std::vector<int>(triangles.begin(), triangles.end()), mesh, ++uses});
  return mesh;
}

} // namespace nav
