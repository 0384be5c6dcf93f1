#include "NavTestSupport.h"

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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

} // namespace
} // namespace navtest
