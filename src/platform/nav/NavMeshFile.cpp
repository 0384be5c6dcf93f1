/*
 * Stores a navigation mesh as a header followed by its tiles, each a small record and the raw
 * Detour data. Save and Load both make the header from the same key, so a byte comparison of its
 * first part decides whether a file belongs to the request. Load rebuilds the mesh tile by tile
 * and gives nullptr at the first thing that does not fit. Save writes under a temporary name and
 * renames. RemoveStale works from file names and modification times alone, which is why MarkUsed
 * touches a file after it is loaded.
 */
#include "platform/nav/NavMeshFile.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace nav {
namespace {

constexpr char kMagic[8] = {'C', 'M', 'D', 'N', 'A', 'V', 'M', 'S'};
// Raise this whenever the builder makes other meshes from the same input.
constexpr std::uint32_t kFormat = 1;
// No level has more tiles than this, nor a tile this large: a file saying so is bad.
constexpr std::uint32_t kMostTiles = 1u << 20;
constexpr std::uint32_t kLargestTile = 64u << 20;

// Written and read as raw bytes, so the order and types of the fields are the file format. The
// fields before `origin` say what the mesh was made from and are compared as one block; those from
// `origin` on describe the mesh itself. A new source field has to go before `origin` to be
// compared at all.
struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t detourVersion;
  std::uint64_t hash;
  std::uint64_t check;
  std::uint64_t vertexCount;
  std::uint64_t triangleCount;
  float agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight;
  std::int32_t tileSize;
  float origin[3];
  float tileWidth, tileHeight;
  std::int32_t maxTiles, maxPolys;
  std::uint32_t tileCount;
};

// Fills only the fields that come from the key and the versions. Save adds the rest from the mesh;
// Load uses the result just for comparing.
Header MakeHeader(const NavMeshFile::Key& key) {
  Header h;
  // Clears padding as well as fields, since the struct goes to disk and through memcmp whole.
  std::memset(&h, 0, sizeof h);
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormat;
  h.detourVersion = DT_NAVMESH_VERSION;
  h.hash = key.hash;
  h.check = key.check;
  h.vertexCount = key.vertexCount;
  h.triangleCount = key.triangleCount;
  h.agentRadius = key.settings.agentRadius;
  h.agentHeight = key.settings.agentHeight;
  h.maxClimb = key.settings.maxClimb;
  h.maxSlope = key.settings.maxSlope;
  h.cellSize = key.settings.cellSize;
  h.cellHeight = key.settings.cellHeight;
  h.tileSize = key.settings.tileSize;
  return h;
}

// The fields that say what the mesh was built from, byte for byte.
bool SameSource(const Header& a, const Header& b) {
  // The comparison stops at `origin`, because the fields after it are known only once a mesh
  // exists.
  return std::memcmp(&a, &b, offsetof(Header, origin)) == 0;
}

// Stands before the data of each tile. `pad` names the bytes that would otherwise be padding, so
// they are written as 0.
struct TileRecord {
  std::uint64_t ref;
  std::uint32_t size;
  std::uint32_t pad;
};

// "navmesh-" and 16 hexadecimal digits: how PathFor names a mesh, before its ".bin".
bool IsMeshStem(std::string_view name) {
  // Capital digits are refused, as PathFor prints small ones. The whole stem is 8 + 16 = 24
  // characters.
  constexpr std::string_view kPrefix = "navmesh-";
  if (name.size() != kPrefix.size() + 16 || name.substr(0, kPrefix.size()) != kPrefix) {
    return false;
  }
  return std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

enum class FileKind { Other, Mesh, Part };

// What a file's name says it is: a mesh PathFor names, one that Save was writing aside
// (the mesh's name, ".part-" and a process number), or something else.
FileKind KindOf(const std::string& name) {
  if (name.size() > 4 && name.ends_with(".bin") && IsMeshStem(std::string_view(name).substr(0, name.size() - 4))) {
    return FileKind::Mesh;
  }
  const std::size_t part = name.find(".bin.part-");
  if (part != std::string::npos && IsMeshStem(std::string_view(name).substr(0, part))) {
    // 10 is the length of ".bin.part-". In "navmesh-00000000000000ff.bin.part-4711" that text
    // starts at 24, so the process number starts at 34.
    const std::string_view pid = std::string_view(name).substr(part + 10);
    if (!pid.empty() &&
        std::all_of(pid.begin(), pid.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      return FileKind::Part;
    }
  }
  return FileKind::Other;
}

} // namespace

// The name carries only the first hash: 255 gives "navmesh-00000000000000ff.bin". Two keys with
// the same hash share a file, and the header tells them apart. The name takes 28 characters and
// its end mark, well within the buffer.
std::filesystem::path NavMeshFile::PathFor(const std::filesystem::path& folder, const Key& key) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key.hash));
  return folder / name;
}

// Reads in the order Save writes. Each early return drops the half-filled mesh through its
// deleter, which also takes the tiles already added.
std::shared_ptr<NavMesh> NavMeshFile::Load(const std::filesystem::path& folder, const Key& key) {
  std::ifstream in(PathFor(folder, key), std::ios::binary);
  if (!in) {
    return nullptr;
  }
  Header h{};
  // The counts are checked before anything is allocated from them. A file shorter than the header
  // fails at the read.
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || !SameSource(h, MakeHeader(key)) || h.tileCount > kMostTiles ||
      h.maxTiles <= 0 || h.maxPolys <= 0) {
    return nullptr;
  }
  DetourMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    return nullptr;
  }
  dtNavMeshParams params{};
  std::memcpy(params.orig, h.origin, sizeof params.orig);
  params.tileWidth = h.tileWidth;
  params.tileHeight = h.tileHeight;
  params.maxTiles = h.maxTiles;
  params.maxPolys = h.maxPolys;
  if (dtStatusFailed(mesh->init(&params))) {
    return nullptr;
  }
  for (std::uint32_t i = 0; i < h.tileCount; ++i) {
    TileRecord record{};
    // The size is bounded before it is used to allocate and is cast to int.
    if (!in.read(reinterpret_cast<char*>(&record), sizeof record) || record.size == 0 || record.size > kLargestTile) {
      return nullptr;
    }
    // Detour's own allocator is needed here, because the mesh later releases the tile with dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(record.size), DT_ALLOC_PERM));
    if (data == nullptr) {
      return nullptr;
    }
    if (!in.read(reinterpret_cast<char*>(data), record.size)) {
      dtFree(data);
      return nullptr;
    }
    // Back at the same reference as when it was built, so that polygon references match.
    if (dtStatusFailed(mesh->addTile(data, static_cast<int>(record.size), DT_TILE_FREE_DATA,
                                     static_cast<dtTileRef>(record.ref), nullptr))) {
      // DT_TILE_FREE_DATA hands the buffer to the mesh only when addTile succeeds; after a failure
      // it still belongs to this function.
      dtFree(data);
      return nullptr;
    }
  }
  if (in.peek() != std::char_traits<char>::eof()) {
    return nullptr; // more than the header says: not a file of ours
  }
  return std::make_shared<NavMesh>(std::move(mesh), key.settings);
}

// Copies the mesh's parameters and its filled tiles behind the key's header. Errors come back as
// false, and the temporary file is then removed.
bool NavMeshFile::Save(const std::filesystem::path& folder, const Key& key, const NavMesh& mesh) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return false;
  }
  const dtNavMesh& detour = mesh.Detour();
  Header h = MakeHeader(key);
  const dtNavMeshParams* params = detour.getParams();
  std::memcpy(h.origin, params->orig, sizeof h.origin);
  h.tileWidth = params->tileWidth;
  h.tileHeight = params->tileHeight;
  h.maxTiles = params->maxTiles;
  h.maxPolys = params->maxPolys;
  std::vector<const dtMeshTile*> tiles;
  for (int i = 0; i < detour.getMaxTiles(); ++i) {
    const dtMeshTile* tile = detour.getTile(i);
    // getMaxTiles counts slots, not tiles; a slot without a header is empty. The tiles are
    // gathered first because the header, written ahead of them, needs their number.
    if (tile != nullptr && tile->header != nullptr && tile->dataSize > 0) {
      tiles.push_back(tile);
    }
  }
  h.tileCount = static_cast<std::uint32_t>(tiles.size());

  const std::filesystem::path path = PathFor(folder, key);
  std::filesystem::path aside = path;
  aside += ".part-" + std::to_string(::getpid()); // two games starting at once write apart
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (const dtMeshTile* tile : tiles) {
      const TileRecord record{detour.getTileRef(tile), static_cast<std::uint32_t>(tile->dataSize), 0};
      out.write(reinterpret_cast<const char*>(&record), sizeof record);
      out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    }
    // Closing flushes what is still buffered, so a full disk shows in the stream's state. The
    // state keeps earlier write errors too, so one check covers them all.
    out.close();
    if (!out) {
      std::filesystem::remove(aside, error);
      return false;
    }
  }
  // Both names are in one folder, so this replaces an older file of the same key in one step.
  std::filesystem::rename(aside, path, error);
  if (error) {
    std::filesystem::remove(aside, error);
    return false;
  }
  return true;
}

// A failure is ignored: the file then merely looks older to RemoveStale.
void NavMeshFile::MarkUsed(const std::filesystem::path& folder, const Key& key) {
  std::error_code error;
  std::filesystem::last_write_time(PathFor(folder, key), std::filesystem::file_time_type::clock::now(), error);
}

// Sorts the folder's files into meshes and unfinished parts, picks the stale ones, and deletes
// them only after the listing is done. A file that cannot be examined is passed over, and an
// unreadable folder gives 0.
std::size_t NavMeshFile::RemoveStale(const std::filesystem::path& folder, const std::filesystem::path& inUse,
                                     std::size_t keep) {
  using Clock = std::filesystem::file_time_type::clock;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    return 0;
  }
  struct Found {
    std::filesystem::path path;
    std::filesystem::file_time_type time;
  };
  std::vector<Found> meshes, parts;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) {
      break;
    }
    const std::filesystem::directory_entry& entry = *it;
    // symlink_status: a link is never followed out of the folder, nor removed.
    if (entry.symlink_status(error).type() != std::filesystem::file_type::regular || error) {
      continue;
    }
    const FileKind kind = KindOf(entry.path().filename().string());
    // Only the file names are compared, so it does not matter how the folder is spelled in
    // `inUse`.
    if (kind == FileKind::Other || entry.path().filename() == inUse.filename()) {
      continue;
    }
    const auto time = entry.last_write_time(error);
    if (error) {
      continue;
    }
    (kind == FileKind::Mesh ? meshes : parts).push_back(Found{entry.path(), time});
  }
  std::vector<std::filesystem::path> stale;
  // The newest first; the file in use counts as one of those kept.
  std::sort(meshes.begin(), meshes.end(), [](const Found& a, const Found& b) { return a.time > b.time; });
  // `inUse` was left out of the list but takes one place. With keep = 16 and 20 other meshes, the
  // newest 15 stay and 5 go; with keep = 0 all the others go.
  const std::size_t others = keep > 0 ? keep - 1 : 0;
  for (std::size_t i = others; i < meshes.size(); ++i) {
    stale.push_back(meshes[i].path);
  }
  // A writer that has not finished in an hour has died.
  const auto anHourAgo = Clock::now() - std::chrono::hours(1);
  // Age decides here, not the process number: a fresh part may belong to another game that is
  // still writing.
  for (const Found& part : parts) {
    if (part.time < anHourAgo) {
      stale.push_back(part.path);
    }
  }
  std::size_t removed = 0;
  for (const std::filesystem::path& path : stale) {
    // A file that is already gone or cannot be removed is not counted, and the rest are still
    // tried.
    if (std::filesystem::remove(path, error)) {
      ++removed;
    }
  }
  return removed;
}

} // namespace nav
