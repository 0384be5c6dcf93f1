#include "NavTestSupport.h"

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshFile.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace navtest {
namespace {

using nav::NavMeshCache;
using nav::NavMeshSettings;

// The walk around the wall, corner by corner.
std::vector<glm::vec3> Walk(const nav::NavMesh& mesh) {
  return mesh.CalculatePath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).corners;
}

TEST(NavMeshFile, ANextStartLoadsTheMeshBuiltForTheSameGroundAndFindsTheSameWalks) {
  testsupport::TempDir dir;
  const Soup level = WallLevel();
  NavMeshCache first;
  const auto built = first.GetOrBuild(level.vertices, level.triangles, {}, dir.Root());
  EXPECT_EQ(first.Builds(), 1u);
  EXPECT_EQ(first.Loads(), 0u);

  NavMeshCache next; // a new run: nothing in memory
  const auto loaded = next.GetOrBuild(level.vertices, level.triangles, {}, dir.Root());
  EXPECT_EQ(next.Builds(), 0u);
  EXPECT_EQ(next.Loads(), 1u);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->TileCount(), built->TileCount());
  EXPECT_EQ(loaded->PolygonCount(), built->PolygonCount());
  const std::vector<glm::vec3> walk = Walk(*built);
  ASSERT_GT(walk.size(), 2u); // it goes around the wall
  EXPECT_EQ(Walk(*loaded), walk);
  // Polygons are named alike in both, so what an agent holds means the same in either.
  EXPECT_EQ(loaded->Nearest({3.0f, 0.0f, 3.0f}, loaded->StandExtents()).polygon,
            built->Nearest({3.0f, 0.0f, 3.0f}, built->StandExtents()).polygon);
}

TEST(NavMeshFile, OtherGroundOrSettingsAreBuiltAnew) {
  testsupport::TempDir dir;
  const Soup level = WallLevel();
  NavMeshCache().GetOrBuild(level.vertices, level.triangles, {}, dir.Root());

  Soup moved = WallLevel();
  moved.vertices.back().x += 0.5f;
  NavMeshSettings wider;
  wider.agentRadius = 0.8f;
  NavMeshCache next;
  next.GetOrBuild(moved.vertices, moved.triangles, {}, dir.Root());
  next.GetOrBuild(level.vertices, level.triangles, wider, dir.Root());
  EXPECT_EQ(next.Builds(), 2u);
  EXPECT_EQ(next.Loads(), 0u);
}

TEST(NavMeshFile, AFileThatDoesNotMatchOrIsCutShortIsNotUsed) {
  testsupport::TempDir dir;
  const Soup level = WallLevel();
  const NavMeshSettings settings;
  const auto built = NavMeshCache().GetOrBuild(level.vertices, level.triangles, settings, dir.Root());
  const std::uint64_t hash = NavMeshCache::Hash(level.vertices, level.triangles, settings);
  const nav::NavMeshFile::Key key{hash, NavMeshCache::Hash(level.vertices, level.triangles, settings, hash),
                                  level.vertices.size(), level.triangles.size(), settings};
  ASSERT_NE(nav::NavMeshFile::Load(dir.Root(), key), nullptr);

  // Another content with the same first hash (as if the hashes met) is told apart.
  nav::NavMeshFile::Key other = key;
  other.check ^= 1;
  EXPECT_EQ(nav::NavMeshFile::Load(dir.Root(), other), nullptr);
  other = key;
  other.triangleCount += 3;
  EXPECT_EQ(nav::NavMeshFile::Load(dir.Root(), other), nullptr);

  const std::filesystem::path file = nav::NavMeshFile::PathFor(dir.Root(), key);
  const auto size = std::filesystem::file_size(file);
  for (const auto cut : {size - 1, size / 2, std::uintmax_t{10}, std::uintmax_t{0}}) {
    std::filesystem::resize_file(file, cut);
    EXPECT_EQ(nav::NavMeshFile::Load(dir.Root(), key), nullptr) << "cut to " << cut << " bytes";
  }
  // The cache builds again then, and keeps the new mesh for the next start.
  NavMeshCache again;
  again.GetOrBuild(level.vertices, level.triangles, settings, dir.Root());
  EXPECT_EQ(again.Builds(), 1u);
  EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST(NavMeshFile, AMeshBakedWithTheContentIsLoadedAndNeverWrittenTo) {
  testsupport::TempDir shipped, cache;
  const Soup level = WallLevel();
  NavMeshCache baking;
  const auto baked = baking.GetOrBuild(level.vertices, level.triangles, {}, shipped.Root());

  NavMeshCache start; // a first start: the data directory's cache is empty
  const auto loaded = start.GetOrBuild(level.vertices, level.triangles, {}, cache.Root(), shipped.Root());
  EXPECT_EQ(start.Builds(), 0u);
  EXPECT_EQ(start.ShippedLoads(), 1u);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Walk(*loaded), Walk(*baked));
  EXPECT_FALSE(std::filesystem::exists(cache.Root()) && !std::filesystem::is_empty(cache.Root()))
      << "a mesh of the content is not copied into the cache";

  // Ground that changed since the bake is built, and kept in the cache, not beside the content.
  Soup moved = WallLevel();
  moved.vertices.back().x += 0.5f;
  const auto files = [](const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  };
  NavMeshCache later;
  later.GetOrBuild(moved.vertices, moved.triangles, {}, cache.Root(), shipped.Root());
  EXPECT_EQ(later.Builds(), 1u);
  EXPECT_EQ(later.ShippedLoads(), 0u);
  EXPECT_EQ(files(shipped.Root()), 1);
  EXPECT_EQ(files(cache.Root()), 1);
}

// The cache folder after many grounds were built: only the mesh files used least lately
// beyond those kept go, and writes left behind long ago; nothing else is touched.
TEST(NavMeshFile, StaleFilesOfTheCacheGoAndNothingElse) {
  using Clock = std::filesystem::file_time_type::clock;
  testsupport::TempDir dir, outside;
  const std::filesystem::path folder = dir.Root() / "navmesh";
  const auto make = [&](const std::string& name, int hoursAgo) {
    dir.Write("navmesh/" + name, "x");
    std::filesystem::last_write_time(folder / name, Clock::now() - std::chrono::hours(hoursAgo));
  };
  const auto name = [](int i) {
    char text[40];
    std::snprintf(text, sizeof text, "navmesh-%016x.bin", i);
    return std::string(text);
  };
  // Twenty meshes, mesh i last used i + 2 hours ago; the one in use is the oldest.
  for (int i = 0; i < 20; ++i) {
    make(name(i), i + 2);
  }
  const std::filesystem::path inUse = folder / name(19);
  make(name(0) + ".part-123", 3); // a writer that died
  make(name(1) + ".part-456", 0); // one writing now
  make("notes.txt", 100);         // not ours
  make("navmesh-12345.bin", 100); // not a name the game gives
  make("navmesh-0000000000000XYZ.bin", 100);
  std::filesystem::create_directories(folder / (name(30)));                      // a folder under a mesh's name
  outside.Write(name(31), "keep");                                               // a mesh file outside the folder...
  std::filesystem::create_symlink(outside.Root() / name(31), folder / name(31)); // ...linked from in it
  std::filesystem::last_write_time(outside.Root() / name(31), Clock::now() - std::chrono::hours(200));

  EXPECT_EQ(nav::NavMeshFile::RemoveStale(folder, inUse, 5), 20u - 5u + 1u);

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    left.insert(entry.path().filename().string());
  }
  const std::set<std::string> expected{name(0),
                                       name(1),
                                       name(2),
                                       name(3),  // the four used most lately...
                                       name(19), // ...and the one in use
                                       name(1) + ".part-456",
                                       "notes.txt",
                                       "navmesh-12345.bin",
                                       "navmesh-0000000000000XYZ.bin",
                                       name(30),
                                       name(31)};
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(std::filesystem::exists(outside.Root() / name(31)));
  // A folder that is not there is no fault.
  EXPECT_EQ(nav::NavMeshFile::RemoveStale(dir.Root() / "none", {}, 5), 0u);
}

// Building ground after ground keeps the cache folder to its size, and a mesh loaded
// again counts as used: it is kept over those built after it.
TEST(NavMeshFile, TheCacheFolderKeepsTheMeshesUsedLately) {
  testsupport::TempDir dir;
  const auto ground = [](int i) {
    Soup soup = WallLevel();
    soup.vertices.back().x += 0.01f * static_cast<float>(i + 1);
    return soup;
  };
  const Soup first = ground(0);
  NavMeshCache(0).GetOrBuild(first.vertices, first.triangles, {}, dir.Root());
  for (std::size_t i = 1; i < NavMeshCache::kKeptFiles + 4; ++i) {
    NavMeshCache next(0); // a new start each time
    next.GetOrBuild(first.vertices, first.triangles, {}, dir.Root());
    ASSERT_EQ(next.Loads(), 1u) << "the first ground's mesh is kept, start " << i;
    const Soup other = ground(static_cast<int>(i));
    next.GetOrBuild(other.vertices, other.triangles, {}, dir.Root());
  }
  const auto files =
      std::distance(std::filesystem::directory_iterator(dir.Root()), std::filesystem::directory_iterator());
  EXPECT_EQ(files, static_cast<long>(NavMeshCache::kKeptFiles));
}

} // namespace
} // namespace navtest
