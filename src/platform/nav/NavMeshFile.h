#pragma once

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace nav {

// A built navigation mesh on disk, so that the next start loads it instead of building
// it anew. A file is named by the key of what it was built from (a hash of the ground's
// triangles and the settings, see NavMeshCache) and holds that key, the settings and
// the counts of vertices and triangles again, with the format and Detour versions: a
// file that does not match all of them, or cannot be read whole, is not used.
class NavMeshFile {
public:
  // What a mesh was built from, as the file must match it.
  struct Key {
    std::uint64_t hash = 0;
    std::uint64_t check = 0; // a second hash of the same content, against collisions
    std::uint64_t vertexCount = 0;
    std::uint64_t triangleCount = 0;
    NavMeshSettings settings;
  };

  // Where the mesh of this key is kept in `folder`.
  static std::filesystem::path PathFor(const std::filesystem::path& folder, const Key& key);
  // The mesh kept for this key, or nullptr when there is none that matches.
  static std::shared_ptr<NavMesh> Load(const std::filesystem::path& folder, const Key& key);
  // Keeps the mesh for this key (written aside, then moved into place, so a reader never
  // sees half a file). False when it could not be written.
  static bool Save(const std::filesystem::path& folder, const Key& key, const NavMesh& mesh);

  // Marks the file of this key as just used (its modification time), so that RemoveStale keeps it.
  static void MarkUsed(const std::filesystem::path& folder, const Key& key);
  // Removes from `folder` the mesh files used least lately beyond the `keep` most recent, never `inUse`, and files
  // a writer left half written more than an hour ago. Only files directly in the folder whose names are those this
  // class gives are touched: other files, links and folders stay. Returns how many went.
  static std::size_t RemoveStale(const std::filesystem::path& folder, const std::filesystem::path& inUse,
                                 std::size_t keep);
};

} // namespace nav
